// veldaro_sound: renders every sound of the game into the content folder (effects as WAV, music as
// Ogg Vorbis). Re-running it writes the same files.
//   veldaro_sound [CONTENT_DIR]     (default: the source tree's content/)
#include <filesystem>
#include <iostream>

#include "tools/sound/Encode.h"

int main(int argc, char** argv) {
    const std::filesystem::path root = argc > 1 ? argv[1] : VELDARO_CONTENT_DIR;
    int written = 0;
    for (auto list : {sound_tool::Effects(), sound_tool::MusicLoops()})
        for (const sound_tool::Rendered& r : list) {
            const std::filesystem::path file = root / (r.path + (r.music ? ".ogg" : ".wav"));
            std::filesystem::create_directories(file.parent_path());
            std::string error;
            const bool ok = r.music ? sound_tool::WriteOgg(file.string(), r, error)
                                    : sound_tool::WriteWav(file.string(), r, error);
            if (!ok) {
                std::cerr << "veldaro_sound: " << error << "\n";
                return 1;
            }
            ++written;
        }
    std::cout << "veldaro_sound: wrote " << written << " files under " << root.string() << "\n";
    return 0;
}

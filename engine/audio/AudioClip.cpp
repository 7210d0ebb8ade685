/*
 * Decodes sound files to 16-bit samples, caches the resulting clips by resource path and uploads
 * their samples to the mixer on demand. Load finds the file, reads its bytes and passes them to
 * Decode, whose two platform versions both end in FromSamples, where the format is checked. A clip
 * remembers which device generation its mixer buffer came from, because closing the device makes
 * that buffer number meaningless.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#ifdef __EMSCRIPTEN__
#include "engine/platform/web/SoundDecode.h"
#else
#include <sndfile.h>
#endif

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// Holds owning references, so a loaded clip stays in memory until ForgetCache even when no player
// uses it. A null entry stands for a path that failed.
std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}

#ifndef __EMSCRIPTEN__
// libsndfile reads from memory through these.
struct MemoryFile {
    const std::string* bytes;
    sf_count_t pos = 0;
};
sf_count_t MemLength(void* user) {
    return (sf_count_t) static_cast<MemoryFile*>(user)->bytes->size();
}
sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    const sf_count_t size = (sf_count_t)m->bytes->size();
    // A whence other than SEEK_SET and SEEK_CUR counts from the end. With 100 bytes and the
    // position at 40, an offset of -20 from the end gives 80, while -50 from the current position
    // gives -10 and is refused without moving.
    sf_count_t to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? m->pos + offset : size + offset;
    if (to < 0 || to > size) return -1;
    m->pos = to;
    return to;
}
sf_count_t MemRead(void* out, sf_count_t count, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    const sf_count_t size = (sf_count_t)m->bytes->size();
    // Cuts a read to the bytes that are left: at position 90 of 100, a request for 32 copies 10,
    // and the next one returns 0, which means end of file.
    sf_count_t n = std::min(count, size - m->pos);
    if (n <= 0) return 0;
    std::memcpy(out, m->bytes->data() + m->pos, (std::size_t)n);
    m->pos += n;
    return n;
}
// The table of callbacks has a write entry, but files are opened with SFM_READ only, so this one
// reports that nothing was written.
sf_count_t MemWrite(const void*, sf_count_t, void*) {
    return 0;
}
sf_count_t MemTell(void* user) {
    return static_cast<MemoryFile*>(user)->pos;
}
#endif

std::optional<std::string> ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(samples)), channels_(channels), frequency_(frequency) {}

AudioClip::~AudioClip() {
    // The generation goes along so that ReleaseBuffer can ignore a number made by a device that is
    // closed by now.
    if (buffer_) AudioDevice::ReleaseBuffer(buffer_, bufferDevice_);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<std::int16_t> samples,
                                                  int channels, int frequency) {
    // Refusing zero channels here also protects samples(), which divides by the channel count.
    if (channels < 1 || channels > 2 || frequency <= 0) return nullptr;
    // Drops an incomplete last frame: 7 stereo values become 7 / 2 * 2 = 6.
    samples.resize(samples.size() / (std::size_t)channels * (std::size_t)channels);
    // The constructor is private, which std::make_shared could not call.
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

#ifdef __EMSCRIPTEN__
// The browser has no libsndfile: WAV and Ogg Vorbis are decoded by our own reader and stb_vorbis.
std::shared_ptr<AudioClip> AudioClip::Decode(const std::string& name, const std::string& bytes,
                                             std::string& error) {
    web::DecodedSound sound;
    if (!web::DecodeSound(bytes, sound, error)) return nullptr;
    std::vector<std::int16_t> data(sound.samples.size());
    // Full scale needs the clamp: 1.0 gives 32768, one more than 16 bits can hold, and becomes
    // 32767. 0.5 gives 16384 and -1.0 exactly -32768.
    for (std::size_t i = 0; i < sound.samples.size(); ++i)
        data[i] = (std::int16_t)std::clamp(std::lrint(sound.samples[i] * 32768.0f), -32768L, 32767L);
    return FromSamples(name, std::move(data), sound.channels, sound.frequency);
}
#else
std::shared_ptr<AudioClip> AudioClip::Decode(const std::string& name, const std::string& bytes,
                                             std::string& error) {
    MemoryFile mem{&bytes};
    SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
    // libsndfile expects a zeroed format field when it opens a file for reading.
    SF_INFO info{};
    SNDFILE* f = sf_open_virtual(&io, SFM_READ, &info, &mem);
    if (!f) {
        error = std::string("not a sound file that can be read (") + sf_strerror(nullptr) + ")";
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip;
    if (info.channels < 1 || info.channels > 2) {
        error = "has " + std::to_string(info.channels) + " channels; only mono and stereo are played";
    } else if (info.samplerate <= 0 || info.frames <= 0) {
        error = "holds no samples";
    } else {
        // Read as floats in -1..1 and rounded to 16 bits here: float data (Vorbis, float WAV) keeps
        // the level it was mastered at (libsndfile's own float-to-short reading either truncates
        // or scales up to the file's peak).
        std::vector<float> floats((std::size_t)info.frames * (std::size_t)info.channels);
        // Counts frames, not values: 1000 stereo frames fill 2000 floats and return 1000. That is
        // why `got` is compared with info.frames below.
        sf_count_t got = sf_readf_float(f, floats.data(), info.frames);
        std::vector<std::int16_t> data(floats.size());
        for (std::size_t i = 0; i < floats.size(); ++i)
            data[i] = (std::int16_t)std::clamp(std::lrint(floats[i] * 32768.0f), -32768L, 32767L);
        // Tested before the frame count, because a decoding error can also end the read early and
        // should then be reported as damage.
        if (sf_error(f) != SF_ERR_NO_ERROR) {
            error = std::string("is damaged (") + sf_strerror(f) + ")";
        } else if (got < info.frames) {
            error =
                "is cut short (" + std::to_string(got) + " of " + std::to_string(info.frames) + " samples)";
        } else {
            clip = FromSamples(name, std::move(data), info.channels, info.samplerate);
        }
    }
    // Reached on each path after a successful open, so the branches above must set `error` or
    // `clip` and not return.
    sf_close(f);
    return clip;
}
#endif

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
    auto& cache = Cache();
    // The key is the path as written, so "Jump" and "Jump.ogg" are separate entries even if both
    // lead to the same file.
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    std::optional<std::filesystem::path> file;
    // The first match wins, so an .ogg is preferred to a .wav of the same name. The empty suffix
    // comes last and serves paths that already carry their extension.
    for (const char* ext : {".ogg", ".wav", ""}) {
        const std::string candidate = resourcePath + ext;
        // Resolve also tries text extensions; a clip is only ever a sound file.
        if (auto p = Resources::Resolve(candidate);
            p && (p->extension() == ".ogg" || p->extension() == ".wav")) {
            file = p;
            break;
        }
    }
    if (!file) {
        Log::Error("Audio clip \"" + resourcePath + "\": no such sound file (.ogg or .wav)");
    } else if (auto bytes = ReadFile(*file); !bytes) {
        Log::Error("Audio clip \"" + resourcePath + "\": cannot be read");
    } else {
        std::string error;
        clip = Decode(resourcePath, *bytes, error);
        if (clip)
            clip->path_ = resourcePath;
        else
            Log::Error("Audio clip \"" + resourcePath + "\" " + error + "; it plays nothing");
    }
    cache[resourcePath] = clip;
    return clip;
}

std::string AudioClip::PathOf(const AudioClip* clip) {
    return clip ? clip->path_ : std::string();
}

// Players that hold a clip keep it; the next Load of its path makes a separate object from the
// file.
void AudioClip::ForgetCache() {
    Cache().clear();
}

// Uploads again when the device was closed and reopened since the last call. A result of 0 is not
// kept as final: the next call tries again.
unsigned AudioClip::buffer() {
    if (buffer_ && bufferDevice_ == AudioDevice::Generation()) return buffer_;
    buffer_ = AudioDevice::MakeBuffer(data_, channels_, frequency_);
    // Read after MakeBuffer, which may itself open a device and so raise the generation. Read
    // earlier, the number would be out of date and the buffer would be made a second time.
    bufferDevice_ = AudioDevice::Generation();
    return buffer_;
}

void FieldTraits<std::shared_ptr<AudioClip>>::Load(const Json& j, std::shared_ptr<AudioClip>& v,
                                                   FieldReader& r) {
    // A value of the wrong type reports an error and leaves v as it was, while a path that fails
    // to load sets v to null.
    if (j.is_null())
        v.reset();
    else if (j.is_string())
        v = AudioClip::Load(j.get<std::string>());
    else
        r.Error("expected the resource path of a sound");
}

Json FieldTraits<std::shared_ptr<AudioClip>>::Dump(const std::shared_ptr<AudioClip>& v, FieldWriter&) {
    if (!v) return nullptr;
    std::string p = AudioClip::PathOf(v.get());
    return p.empty() ? Json(v->name()) : Json(p);
}

} // namespace engine

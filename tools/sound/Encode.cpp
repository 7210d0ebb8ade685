/*
 * Turns rendered float samples into complete WAV or Ogg Vorbis files. Each writer builds the whole
 * file as bytes in a string and passes it to a shared save step, so a refused encoder setup leaves
 * the target path untouched. The WAV path writes a fixed header, then 16-bit samples. The Ogg path
 * sends three header packets, then the audio in chunks, through the Vorbis encoder and the Ogg
 * pager.
 */
#include "tools/sound/Encode.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include <vorbis/vorbisenc.h>

namespace sound_tool {

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Appends the low `bytes` bytes of v, least significant first whatever the host's byte order:
// 0x1234 over 2 bytes adds 34, then 12.
void Put(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back((char)(v >> (8 * i)));
}

// Clamps before scaling, so loud samples saturate instead of overflowing the cast; -1 maps to
// -32767, and -32768 is never produced.
std::int16_t ToPcm(float v) {
    return (std::int16_t)std::lrint(std::fmax(-1.0f, std::fmin(1.0f, v)) * 32767.0f);
}

bool Save(const std::string& file, const std::string& bytes, std::string& error) {
    File f(std::fopen(file.c_str(), "wb"));
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}
} // namespace

bool WriteWav(const std::string& file, const Rendered& r, std::string& error) {
    const std::uint32_t data = (std::uint32_t)(r.data.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 36 more header bytes plus the samples.
    Put(out, 36 + data, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2);
    Put(out, (std::uint32_t)r.channels, 2);
    Put(out, (std::uint32_t)r.rate, 4);
    Put(out, (std::uint32_t)(r.rate * r.channels * 2), 4);
    Put(out, (std::uint32_t)(r.channels * 2), 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, data, 4);
    for (float v : r.data)
        Put(out, (std::uint16_t)ToPcm(v), 2);
    return Save(file, out, error);
}

bool WriteOgg(const std::string& file, const Rendered& r, std::string& error) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, r.channels, r.rate, 0.3f) != 0) {
        vorbis_info_clear(&vi);
        error = "the Vorbis encoder refused the settings";
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", r.path.c_str());
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    int serial = 0x5eed;
    for (char c : r.path)
        serial = serial * 31 + (unsigned char)c;
    ogg_stream_init(&os, serial);

    std::string out;
    ogg_page og;
    ogg_packet op, comm, code;
    // Forced, it also emits a part-filled page, needed after the headers so audio starts on a
    // fresh page, and at the end.
    auto flush = [&](bool force) {
        while (force ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
            out.append((const char*)og.header, (std::size_t)og.header_len);
            out.append((const char*)og.body, (std::size_t)og.body_len);
        }
    };
    vorbis_analysis_headerout(&vd, &vc, &op, &comm, &code);
    ogg_stream_packetin(&os, &op);
    ogg_stream_packetin(&os, &comm);
    ogg_stream_packetin(&os, &code);
    flush(true);

    const std::size_t frames = r.data.size() / (std::size_t)r.channels;
    const std::size_t chunk = 4096;
    // `<=` gives one extra pass with n == 0, which signals the end and drains the last blocks:
    // 10000 frames go in as 4096, 4096, 1808, 0.
    for (std::size_t done = 0; done <= frames;) {
        const std::size_t n = std::min(chunk, frames - done);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0); // end of stream
        } else {
            float** buf = vorbis_analysis_buffer(&vd, (int)n);
            for (std::size_t i = 0; i < n; ++i)
                for (int c = 0; c < r.channels; ++c)
                    buf[c][i] = r.data[(done + i) * (std::size_t)r.channels + (std::size_t)c];
            vorbis_analysis_wrote(&vd, (int)n);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                flush(false);
            }
        }
        if (n == 0) break;
        done += n;
    }
    flush(true);
    ogg_stream_clear(&os);
    // The block goes before the dsp state it was set up from, and vi last, since the encoder state
    // refers to it.
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return Save(file, out, error);
}

} // namespace sound_tool

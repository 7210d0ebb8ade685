/*
 * Streams float samples to disk as 16-bit PCM behind a 44-byte header. Open writes that header
 * with a data size of 0, Write converts block by block and counts frames, and Close goes back to
 * fill in the real size. The frame count and peak stay readable after Close, until the next
 * successful Open.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
void Put32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = (unsigned char)(v >> (8 * i));
}
void Put16(unsigned char* p, std::uint16_t v) {
    p[0] = (unsigned char)v;
    p[1] = (unsigned char)(v >> 8);
}
// The RIFF size leaves out the first 8 of the 44 bytes, hence 36 + dataBytes; dataBytes must leave
// room for that 36 or the sum wraps. One second of 44100 Hz stereo has 176400 data bytes and a
// RIFF size of 176436.
void Header(unsigned char* h, int channels, int frequency, std::uint32_t dataBytes) {
    std::memcpy(h, "RIFF", 4);
    Put32(h + 4, 36 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1); // PCM
    Put16(h + 22, (std::uint16_t)channels);
    Put32(h + 24, (std::uint32_t)frequency);
    Put32(h + 28, (std::uint32_t)(frequency * channels * 2));
    Put16(h + 32, (std::uint16_t)(channels * 2));
    Put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, dataBytes);
}
} // namespace

WavWriter::~WavWriter() {
    Close();
}

bool WavWriter::Open(const std::string& path, int channels, int frequency, std::string& error) {
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = std::strerror(errno);
        return false;
    }
    channels_ = channels;
    frequency_ = frequency;
    frames_ = 0;
    peak_ = 0;
    unsigned char h[44];
    Header(h, channels_, frequency_, 0);
    std::fwrite(h, 1, sizeof h, file_);
    return true;
}

void WavWriter::Write(const float* frames, int count, int channels) {
    // A block with another channel count is dropped whole and not counted.
    if (!file_ || channels != channels_) return;
    const std::size_t total = (std::size_t)count * (std::size_t)channels;
    const std::size_t blockSize = sizeof block_ / sizeof block_[0];
    for (std::size_t done = 0; done < total;) {
        const std::size_t n = std::min(blockSize, total - done);
        for (std::size_t i = 0; i < n; ++i) {
            const float s = std::clamp(frames[done + i], -1.0f, 1.0f);
            // Taken after clipping, so the peak never exceeds 1.
            peak_ = std::max(peak_, std::fabs(s));
            block_[i] = (std::int16_t)std::lrint(s * 32767.0f);
        }
        std::fwrite(block_, sizeof(std::int16_t), n, file_);
        done += n;
    }
    frames_ += count;
}

bool WavWriter::Close() {
    if (!file_) return true;
    const std::int64_t bytes = frames_ * channels_ * 2;
    // A WAV holds at most 4 GiB; a longer capture keeps its samples with a header that says 4 GiB.
    const std::uint32_t data = (std::uint32_t)std::min<std::int64_t>(bytes, 0xFFFFFFFFll - 36);
    unsigned char h[44];
    Header(h, channels_, frequency_, data);
    bool ok = std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(h, 1, sizeof h, file_) == sizeof h;
    // fclose comes first in the expression so that it runs even after a failed rewrite; its result
    // counts because it flushes buffered data.
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    return ok;
}

} // namespace engine

/*
 * Decodes a whole sound file held in memory into interleaved float samples. DecodeSound picks the
 * decoder by the leading bytes, not by a file name, and then applies the checks common to both
 * kinds. DecodeWav walks the chunks and converts samples itself, while DecodeVorbis pulls blocks
 * from stb_vorbis and then checks that the stream was complete. Each failure returns false with
 * `error` worded to follow a file's name, and `out` may then be partly filled.
 */
#include "engine/platform/web/SoundDecode.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine::web {

namespace {

// Reads little-endian bytes whatever the machine's own order or alignment. The top byte is widened
// to unsigned first, so that its high bit is not shifted into the sign of an int.
std::uint32_t U32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// The caller has checked the 12-byte header. The format chunk must come before the data, and the
// first data chunk ends the walk. Each `break` leads to the "damaged" message at the end.
bool DecodeWav(const std::string& bytes, DecodedSound& out, std::string& error) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    int format = 0, bits = 0;
    bool haveFormat = false;
    // Chunks after the 12-byte RIFF header, each padded to an even size.
    for (std::size_t pos = 12; pos + 8 <= size;) {
        const std::uint32_t length = U32(data + pos + 4);
        const unsigned char* body = data + pos + 8;
        const std::size_t available = size - pos - 8;
        if (std::memcmp(data + pos, "fmt ", 4) == 0) {
            if (length < 16 || available < 16) break;
            format = U16(body);
            out.channels = U16(body + 2);
            out.frequency = static_cast<int>(U32(body + 4));
            bits = U16(body + 14);
            // 0xFFFE marks an extensible header, whose real format code is in the first two bytes
            // of the field at offset 24.
            if (format == 0xFFFE && length >= 26 && available >= 26) format = U16(body + 24);
            haveFormat = true;
        } else if (std::memcmp(data + pos, "data", 4) == 0) {
            if (!haveFormat) break;
            // Format 1 is integer PCM and 3 is float. With the sizes limited here and at least one
            // channel required below, frameBytes cannot be zero in the divisions.
            if ((format != 1 && format != 3) || (format == 3 && bits != 32) ||
                (format == 1 && bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
                error = "is a WAV file of a kind that is not played (format " + std::to_string(format) +
                        ", " + std::to_string(bits) + " bits)";
                return false;
            }
            if (out.channels < 1) break;
            const std::size_t frameBytes = static_cast<std::size_t>(bits / 8) * out.channels;
            if (length > available) {
                error = "is cut short (" + std::to_string(available / frameBytes) + " of " +
                        std::to_string(length / frameBytes) + " samples)";
                return false;
            }
            // Dividing first drops an incomplete last frame: 10 bytes of 16-bit stereo give 10 / 4
            // * 2 = 4 samples.
            const std::size_t count = length / frameBytes * out.channels;
            out.samples.resize(count);
            const int step = bits / 8;
            for (std::size_t i = 0; i < count; ++i) {
                const unsigned char* s = body + i * step;
                float v = 0;
                if (format == 3) {
                    std::uint32_t u = U32(s);
                    std::memcpy(&v, &u, 4);
                } else if (bits == 8) {
                    // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -1 and 255
                    // becomes about 0.992. The wider sizes are signed.
                    v = (int(s[0]) - 128) / 128.0f;
                } else if (bits == 16) {
                    v = static_cast<std::int16_t>(U16(s)) / 32768.0f;
                } else if (bits == 24) {
                    // The three bytes go into the top of a 32-bit integer so that their sign bit
                    // becomes its sign bit, and the 32-bit divisor then fits. The bytes 00 00 80
                    // give -2147483648, which is -1.0.
                    const std::int32_t x =
                        static_cast<std::int32_t>((s[0] << 8) | (s[1] << 16) | (std::uint32_t(s[2]) << 24));
                    v = static_cast<float>(x / 2147483648.0);
                } else {
                    v = static_cast<float>(static_cast<std::int32_t>(U32(s)) / 2147483648.0);
                }
                out.samples[i] = v;
            }
            return true;
        }
        pos += 8 + static_cast<std::size_t>(length) + (length & 1);
    }
    error = "is damaged (a WAV file without its format or data)";
    return false;
}

// An Ogg stream ends with a page flagged "end of stream"; a file cut anywhere lacks it.
bool HasEndOfStream(const std::string& bytes) {
    // The flags are the sixth byte of a page header, after the four letters and a version byte.
    const std::size_t last = bytes.rfind("OggS");
    return last != std::string::npos && last + 6 <= bytes.size() && (bytes[last + 5] & 0x04) != 0;
}

bool DecodeVorbis(const std::string& bytes, DecodedSound& out, std::string& error) {
    int err = 0;
    stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                           static_cast<int>(bytes.size()), &err, nullptr);
    if (!v) {
        error = "is damaged (Ogg Vorbis error " + std::to_string(err) + ")";
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    out.channels = info.channels;
    out.frequency = static_cast<int>(info.sample_rate);
    // Counted per channel, like `frames` and `got`. Zero means the length is not known, and the
    // comparison at the end is then skipped.
    const unsigned expected = stb_vorbis_stream_length_in_samples(v);
    out.samples.clear();
    out.samples.reserve(static_cast<std::size_t>(expected) * (info.channels > 0 ? info.channels : 1));
    float buffer[4096];
    for (;;) {
        // The last argument counts floats, not frames, and is rounded down to whole frames: three
        // channels give 4096 / 3 * 3 = 4095.
        const int frames = stb_vorbis_get_samples_float_interleaved(
            v, info.channels, buffer, 4096 / (info.channels > 0 ? info.channels : 1) * info.channels);
        if (frames <= 0) break;
        out.samples.insert(out.samples.end(), buffer,
                           buffer + static_cast<std::size_t>(frames) * info.channels);
    }
    // The error has to be read before the close, which frees the decoder.
    const int lastError = stb_vorbis_get_error(v);
    stb_vorbis_close(v);
    const std::size_t got = info.channels > 0 ? out.samples.size() / info.channels : 0;
    // An unexpected end of data passes here, so that the checks below can report it as a file cut
    // short and say how much was read.
    if (lastError != VORBIS__no_error && lastError != VORBIS_unexpected_eof) {
        error = "is damaged (Ogg Vorbis error " + std::to_string(lastError) + ")";
        return false;
    }
    if (!HasEndOfStream(bytes)) {
        error = "is cut short (" + std::to_string(got) + " samples, then the file ends)";
        return false;
    }
    if (expected > 0 && got < expected) {
        error = "is cut short (" + std::to_string(got) + " of " + std::to_string(expected) + " samples)";
        return false;
    }
    return true;
}

} // namespace

bool DecodeSound(const std::string& bytes, DecodedSound& out, std::string& error) {
    // Clears what an earlier decode left, since the decoders set only some fields before they can
    // fail.
    out = {};
    bool ok = false;
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        std::memcmp(bytes.data() + 8, "WAVE", 4) == 0) {
        ok = DecodeWav(bytes, out, error);
    } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        ok = DecodeVorbis(bytes, out, error);
    } else {
        error = "not a sound file that can be read (neither WAV nor Ogg Vorbis)";
        return false;
    }
    if (!ok) return false;
    if (out.channels < 1 || out.channels > 2) {
        error = "has " + std::to_string(out.channels) + " channels; only mono and stereo are played";
        return false;
    }
    // Also catches a WAV whose data chunk is empty, which DecodeWav accepts, and a rate too large
    // for an int, which turns negative in the cast.
    if (out.frequency <= 0 || out.samples.empty()) {
        error = "holds no samples";
        return false;
    }
    return true;
}

} // namespace engine::web

/*
 * Owns the OpenAL device, its context and a fixed pool of one-shot voices. Get opens the device on
 * first use, and a generation number tells later code whether a buffer still belongs to the open
 * one. An output device plays by itself, whereas a loopback device mixes only when Advance asks
 * for samples. Voices and released buffers are tied together: OpenAL refuses to delete a buffer
 * that is attached to a source, so buffers are detached first and deletion is retried.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <al.h>
#include <alc.h>
#ifndef __EMSCRIPTEN__
#include <alext.h> // the browser's OpenAL (WebAudio) has no loopback device and no disconnect event
#endif

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
AudioDevice::Kind preferred = AudioDevice::Kind::Loopback;
std::unique_ptr<AudioDevice> instance;
bool failed = false; // OpenAL made no device: stay muted, say so once
unsigned generation = 0;

ALCdevice* Dev(void* d) {
    return static_cast<ALCdevice*>(d);
}
} // namespace

void AudioDevice::Prefer(Kind kind) {
    if (preferred == kind) return;
    preferred = kind;
    // Closes only a device of the wrong kind; the next Get opens the preferred one. A loopback
    // device that stood in for a missing output is kept when the preference changes to Loopback.
    if (instance && instance->loopback_ != (kind == Kind::Loopback)) Close();
}

AudioDevice* AudioDevice::IfOpen() {
    return instance.get();
}

AudioDevice* AudioDevice::Get() {
    // A failed attempt is remembered until Close, so later calls neither try again nor repeat the
    // warning.
    if (instance || failed) return instance.get();
    std::unique_ptr<AudioDevice> d(new AudioDevice());
    bool ok = false;
    if (preferred == Kind::Output) {
        ok = d->OpenOutput();
        if (!ok) {
            Log::Warning("Audio: no sound output device could be opened; the game runs muted");
            ok = d->OpenLoopback();
        }
    } else {
        ok = d->OpenLoopback();
    }
    if (!ok) {
        failed = true;
        Log::Warning("Audio: OpenAL could not make a device; the game runs muted");
        return nullptr;
    }
    // Raised only once a device works and never lowered, so buffer numbers from an earlier device
    // can be told apart.
    ++generation;
    for (Voice& v : d->voices_)
        v.source = d->NewSource();
    d->scratch_.resize((std::size_t)kRate / 10 * kChannels); // a tenth of a second at the most
    instance = std::move(d);
    return instance.get();
}

void AudioDevice::Close() {
    // reset empties the pointer before it runs the destructor, so a ReleaseBuffer call made during
    // destruction finds no instance and returns.
    instance.reset();
    failed = false;
}

unsigned AudioDevice::Generation() {
    return generation;
}

// Needs device_ to be set, and takes a list of pairs ended by 0. On failure it destroys the
// context, but closing the device is left to the caller.
bool AudioDevice::MakeContext(const int* attributes) {
    ALCcontext* ctx = alcCreateContext(Dev(device_), attributes);
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        if (ctx) alcDestroyContext(ctx);
        return false;
    }
    context_ = ctx;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return true;
}

bool AudioDevice::OpenLoopback() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    // Extension functions are not linked directly and have to be looked up by name at run time.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !render) return false;
    ALCdevice* dev = open(nullptr);
    if (!dev) return false;
    device_ = dev;
    loopback_ = true;
    render_ = reinterpret_cast<void*>(render);
    rate_ = kSilentRate;
    channels_ = 1;
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_MONO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_FLOAT_SOFT,
                            ALC_FREQUENCY,
                            kSilentRate,
                            ALC_HRTF_SOFT,
                            ALC_FALSE,
                            ALC_MONO_SOURCES,
                            64,
                            0};
    if (!MakeContext(attrs)) {
        alcCloseDevice(dev);
        // Cleared so that the destructor does not close the device a second time. OpenOutput does
        // the same, which also lets Get try OpenLoopback on the same object.
        device_ = nullptr;
        return false;
    }
    return true;
#endif
}

// The loopback format changes only when capturing starts or stops; replacing one capture by
// another keeps it. The caller keeps ownership of the capture and must set null here before
// destroying it.
void AudioDevice::SetCapture(AudioCapture* capture) {
    if (loopback_ && (capture != nullptr) != (capture_ != nullptr)) SetMixFormat(capture != nullptr);
    capture_ = capture;
}

void AudioDevice::SetMixFormat(bool heard) {
#ifndef __EMSCRIPTEN__
    const int rate = heard ? kRate : kSilentRate;
    const int channels = heard ? kChannels : 1;
    if (rate == rate_ && channels == channels_) return;
    auto reset =
        reinterpret_cast<LPALCRESETDEVICESOFT>(alcGetProcAddress(Dev(device_), "alcResetDeviceSOFT"));
    // Float output: no dither, so the same game gives the same samples.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                            heard ? ALC_STEREO_SOFT : ALC_MONO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_FLOAT_SOFT,
                            ALC_FREQUENCY,
                            rate,
                            ALC_HRTF_SOFT,
                            ALC_FALSE,
                            ALC_MONO_SOURCES,
                            64,
                            0};
    // On failure rate_ and channels_ keep their old values, which still describe what the device
    // delivers.
    if (!reset || !reset(Dev(device_), attrs)) {
        Log::Warning("Audio: the loopback mix could not change its format");
        return;
    }
    rate_ = rate;
    channels_ = channels;
    // Restates the frames already mixed in the new rate. With 2 seconds wanted, going from 100 to
    // 400 frames a second turns 200 into 800; left at 200, the next Advance would render 600
    // frames too many.
    renderedFrames_ = (std::int64_t)std::llround(wantedSeconds_ * rate_);
#else
    (void)heard;
#endif
}

bool AudioDevice::OpenOutput() {
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (!dev) return false;
    device_ = dev;
    loopback_ = false;
    const ALCint attrs[] = {ALC_MONO_SOURCES, 64, 0};
    if (!MakeContext(attrs)) {
        alcCloseDevice(dev);
        device_ = nullptr;
        return false;
    }
    return true;
}

AudioDevice::~AudioDevice() {
    // Sources go first, because a buffer still attached to one could not be deleted. Both steps
    // need the context, which is destroyed after them, and the device is closed last.
    for (Voice& v : voices_)
        if (v.source) DeleteSource(v.source);
    for (unsigned buffer : released_) {
        ALuint b = buffer;
        alDeleteBuffers(1, &b);
    }
    if (context_) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(context_));
    }
    if (device_) alcCloseDevice(Dev(device_));
}

// Opens the device if none is open yet. It returns 0 for empty samples, without a device, or when
// OpenAL reports an error, and the half-made buffer is deleted in that last case.
unsigned AudioDevice::MakeBuffer(const std::vector<std::int16_t>& samples, int channels, int frequency) {
    if (!Get() || samples.empty()) return 0;
    ALuint b = 0;
    alGetError(); // errors are sticky: only this call's may count
    alGenBuffers(1, &b);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(b, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 (ALsizei)(samples.size() * sizeof(std::int16_t)), frequency);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &b);
        return 0;
    }
    return b;
}

void AudioDevice::ReleaseBuffer(unsigned buffer, unsigned gen) {
    // A buffer of an earlier generation went with its device, and its number may now belong to
    // another clip's buffer.
    if (!instance || gen != generation || !buffer) return;
    instance->released_.push_back(buffer);
    instance->CollectBuffers();
}

// Frees the voices that still use a released buffer, then deletes what OpenAL allows. Buffers it
// refuses stay in released_ for the next call, which EndFrame makes each frame.
void AudioDevice::CollectBuffers() {
    if (released_.empty()) return;
    for (Voice& v : voices_) {
        if (!v.owner) continue;
        ALint b = 0;
        alGetSourcei(v.source, AL_BUFFER, &b);
        if (std::find(released_.begin(), released_.end(), (unsigned)b) == released_.end()) continue;
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        v.owner = nullptr;
        v.clip.reset();
        v.pitchPaused = false;
    }
    std::erase_if(released_, [](unsigned buffer) {
        ALuint b = buffer;
        // Clears an older error, which would otherwise make a successful deletion look refused and
        // leave a dead number in the list.
        alGetError();
        alDeleteBuffers(1, &b);
        return alGetError() == AL_NO_ERROR; // else a player still holds it: try again later
    });
}

unsigned AudioDevice::NewSource() {
    ALuint s = 0;
    alGetError();
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return 0;
    return s;
}

// Stopping and detaching come before the deletion so that the source no longer holds its buffer.
void AudioDevice::DeleteSource(unsigned source) {
    ALuint s = source;
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
    alDeleteSources(1, &s);
}

void AudioDevice::Advance(double seconds) {
    // An output device keeps its own time, so all that is left to do is notice its loss.
    // lostLogged_ limits the warning to once per device.
    if (!loopback_) {
        ALCint connected = 1;
#ifndef __EMSCRIPTEN__
        alcGetIntegerv(Dev(device_), ALC_CONNECTED, 1, &connected);
#endif
        if (!connected && !lostLogged_) {
            lostLogged_ = true;
            Log::Warning("Audio: the sound output device was lost; the game runs muted");
        }
        return;
    }
    // Written this way round so that NaN is turned away together with zero and negative times.
    if (!(seconds > 0)) return;
    wantedSeconds_ += seconds;
    // Rounds the running total, not each step, so rounding errors do not add up. At 100 frames a
    // second, three steps of 0.016 s reach 2, 3 and 5 frames; rounding each step alone would give
    // 6.
    const std::int64_t target = (std::int64_t)std::llround(wantedSeconds_ * rate_);
    std::int64_t left = target - renderedFrames_;
    // The scratch buffer holds interleaved floats, so its size divided by the channels gives the
    // frames that fit. Longer times are rendered in several pieces.
    const int chunk = (int)(scratch_.size() / (std::size_t)channels_);
#ifndef __EMSCRIPTEN__
    while (left > 0) {
        const int n = (int)std::min<std::int64_t>(left, chunk);
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(render_)(Dev(device_), scratch_.data(), n);
        if (capture_) capture_->Write(scratch_.data(), n, channels_);
        renderedFrames_ += n;
        left -= n;
    }
#else
    (void)chunk;
    (void)left;
#endif
}

// Gives the owner a free voice, or takes over the one started longest ago if all are busy. The
// caller has to attach a buffer and start it before the next SyncVoices, which frees a voice that
// is neither playing nor paused unless pitchPaused is set.
AudioDevice::Voice& AudioDevice::TakeVoice(AudioSource* owner) {
    // Releases finished voices first, so that a sound still playing is not cut off while an ended
    // one holds a place.
    SyncVoices();
    Voice* pick = nullptr;
    for (Voice& v : voices_)
        if (!v.owner) {
            pick = &v;
            break;
        }
    if (!pick) {
        pick = &voices_[0];
        for (Voice& v : voices_)
            if (v.serial < pick->serial) pick = &v;
        alSourceStop(pick->source);
        alSourcei(pick->source, AL_BUFFER, 0);
    }
    pick->owner = owner;
    pick->clip.reset();
    pick->volumeScale = 1;
    pick->pitchPaused = false;
    pick->serial = ++serial_;
    return *pick;
}

void AudioDevice::SyncVoices() {
    for (Voice& v : voices_) {
        if (!v.owner) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        // pitchPaused keeps a voice alive whatever state OpenAL reports for its source.
        if (!v.pitchPaused && state != AL_PLAYING && state != AL_PAUSED) {
            v.owner = nullptr;
            // Detach before dropping the clip: if that destroys the clip, its destructor calls
            // ReleaseBuffer, and the buffer can be deleted at once only when no source holds it.
            alSourcei(v.source, AL_BUFFER, 0);
            v.clip.reset();
            continue;
        }
        v.owner->ApplyTo(v.source, v.volumeScale, v.pitchPaused, v.sent);
    }
}

// Ends the owner's voices whether playing or paused. No voice refers to the owner afterwards, so
// SyncVoices cannot call into it through an old pointer.
void AudioDevice::StopVoices(const AudioSource* owner) {
    for (Voice& v : voices_)
        if (v.owner == owner) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, 0);
            v.owner = nullptr;
            v.clip.reset();
            v.pitchPaused = false;
        }
}

// A null owner counts the voices of all owners. A voice held by pitchPaused counts as playing, but
// one that is paused without that flag does not.
int AudioDevice::VoicesPlaying(const AudioSource* owner) const {
    int n = 0;
    for (const Voice& v : voices_) {
        if (!v.owner || (owner && v.owner != owner)) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (v.pitchPaused || state == AL_PLAYING) ++n;
    }
    return n;
}

} // namespace engine

namespace engine {
// Counts the voices playing this clip for any owner, by the same rule for paused voices.
int AudioDevice::VoicesPlaying(const AudioClip* clip) const {
    int n = 0;
    for (const Voice& v : voices_) {
        if (!v.owner || v.clip.get() != clip) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (v.pitchPaused || state == AL_PLAYING) ++n;
    }
    return n;
}
} // namespace engine

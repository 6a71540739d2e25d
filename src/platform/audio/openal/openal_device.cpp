// Opening and closing the OpenAL device and context.
#include <algorithm>
#include <string>

#include "platform/audio/openal/openal_backend.h"
#include "platform/core/log.h"

namespace hh {

namespace {

// Prefers the specifier of the enumerate-all extension when present, and turns a null answer into
// an empty string, since building a std::string from null is undefined.
std::string DeviceName(ALCdevice* device) {
  const bool all = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE;
  const ALCchar* name = alcGetString(device, all ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER);
  return name ? name : "";
}

}  // namespace

void OpenAlBackend::ContextDestroyer::operator()(ALCcontext* c) const {
  // OpenAL does not destroy a context that is current, so it is released first; another back end's
  // current context is left alone.
  if (alcGetCurrentContext() == c) alcMakeContextCurrent(nullptr);
  alcDestroyContext(c);
}

std::unique_ptr<AudioBackend> OpenAlBackend::Create(Log& log, const OpenAlOptions& options) {
  if (std::unique_ptr<OpenAlBackend> backend = Open(log, options)) return backend;
  return std::make_unique<NullAudioBackend>();
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(Log& log, const OpenAlOptions& options) {
  // A null name asks OpenAL for the default device.
  const char* name = options.deviceName.empty() ? nullptr : options.deviceName.c_str();
  Device device(alcOpenDevice(name));
  if (!device) {
    log.Warning(std::string("audio: no output device") +
                (name ? std::string(" named \"") + name + "\"" : "") + "; sound is off");
    return nullptr;
  }
  return Start(log, std::move(device), nullptr, options, nullptr);
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback(Log& log, int sampleRate,
                                                           const OpenAlOptions& options) {
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
    log.Warning("audio: OpenAL has no loopback devices");
    return nullptr;
  }
  // Extension functions are not linked directly; their addresses are looked up at run time. Both
  // are needed, so the device is opened only when neither is null.
  auto open =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  Device device(open && render ? open(nullptr) : nullptr);
  if (!device) {
    log.Warning("audio: the loopback device did not open");
    return nullptr;
  }
  // Key and value pairs ended by a 0. Stereo and float must match what Render writes into its span
  // of floats.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               sampleRate,
                               0};
  return Start(log, std::move(device), attributes, options, render);
}

// Takes over the device and makes a context on it. On failure the local context is destroyed
// before the device parameter, the order OpenAL needs, and the caller gets null.
std::unique_ptr<OpenAlBackend> OpenAlBackend::Start(Log& log, Device device, const ALCint* attributes,
                                                    const OpenAlOptions& options,
                                                    LPALCRENDERSAMPLESSOFT render) {
  Context context(alcCreateContext(device.get(), attributes));
  if (!context || alcMakeContextCurrent(context.get()) != ALC_TRUE) {
    log.Warning("audio: the output device gave no context; sound is off");
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<OpenAlBackend>(
      new OpenAlBackend(log, std::move(device), std::move(context), options, render));
}

// Members are set in their declared order, so device_ is ready when DeviceName reads it. They are
// destroyed in reverse, which closes the device after its context.
OpenAlBackend::OpenAlBackend(Log& log, Device device, Context context, const OpenAlOptions& options,
                             LPALCRENDERSAMPLESSOFT render)
    : log_(log),
      device_(std::move(device)),
      context_(std::move(context)),
      deviceName_(DeviceName(device_.get())),
      maxVoices_(options.maxVoices),
      render_(render) {
  Bind();
  // The extension query answers for the current context, so Bind has to come first.
  floatBuffers_ = options.floatSamples && alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
  buffers_ = std::make_unique<OpenAlClipBuffers>(log_, floatBuffers_);
  // The AudioSystem has already applied distance to each gain.
  alDistanceModel(AL_NONE);
  // A negative limit would turn into a huge size_t; as 0 it reserves nothing, and FreeSlot then
  // makes no sources.
  voices_.reserve(size_t(std::max(0, maxVoices_)));
  free_.reserve(size_t(std::max(0, maxVoices_)));
  log_.Info("audio: OpenAL on \"" + deviceName_ + "\"" + (floatBuffers_ ? " (float samples)" : ""));
}

// Sources go before buffers, because a buffer still attached to a source cannot be deleted. Both
// need the context, which the member destructors close only after this body.
OpenAlBackend::~OpenAlBackend() {
  Bind();
  for (Voice& v : voices_) {
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
  }
  voices_.clear();
  buffers_->Clear();
}

void OpenAlBackend::Bind() const {
  // Several back ends may live in one process (tests, tools); each call runs on its own context.
  if (alcGetCurrentContext() != context_.get()) alcMakeContextCurrent(context_.get());
}

bool OpenAlBackend::Render(std::span<float> out) {
  if (!render_ || out.size() % 2 != 0) return false;
  Bind();
  // The device counts frames, not floats: a span of 512 floats is 256 stereo frames.
  render_(device_.get(), out.data(), ALCsizei(out.size() / 2));
  return true;
}

bool OpenAlBackend::connected() const {
  // Without the extension a lost output cannot be detected, so the device counts as connected.
  if (alcIsExtensionPresent(device_.get(), "ALC_EXT_disconnect") != ALC_TRUE) return true;
  ALCint value = ALC_TRUE;
  alcGetIntegerv(device_.get(), ALC_CONNECTED, 1, &value);
  return value == ALC_TRUE;
}

}  // namespace hh

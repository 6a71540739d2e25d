/*
 * Carries a truck's paint from the preferences to its materials in two steps: ReadSavedPaint
 * gathers the channels into optionals, and ApplySavedPaint writes just those that hold a value. An
 * empty optional means never saved, so no black default can overwrite a material's own colour.
 */
#include "tuning/saved_paint.h"

#include "shell/pref_keys.h"

namespace hh::tuning {

namespace {

float Channel(const PrefsStore& prefs, int truck, std::string_view channel, float fallback = 0) {
  return prefs.GetFloat(prefkeys::PaintKey(truck, channel), fallback);
}

}  // namespace

SavedPaint ReadSavedPaint(const PrefsStore& prefs, int truck) {
  using namespace prefkeys;
  SavedPaint out;
  // A confirmation writes every channel; the red one stands for all of them.
  if (prefs.HasKey(PaintKey(truck, kRedMat))) {
    out.body = Color(Channel(prefs, truck, kRedMat), Channel(prefs, truck, kGreenMat),
                     Channel(prefs, truck, kBlueMat), 1);
    out.gloss = Channel(prefs, truck, kGlossMat, kDefaultGloss);
    out.metal = Channel(prefs, truck, kMetalMat);
    // Glass alone has a saved alpha, with its own fallback; body and neon are fixed at 1.
    out.glass = Color(Channel(prefs, truck, kGlassR), Channel(prefs, truck, kGlassG),
                      Channel(prefs, truck, kGlassB), Channel(prefs, truck, kGlassA, kDefaultGlassAlpha));
    out.neon =
        Color(Channel(prefs, truck, kNeonR), Channel(prefs, truck, kNeonG), Channel(prefs, truck, kNeonB), 1);
  }
  if (prefs.HasKey(PaintKey(truck, kLivery))) out.livery = prefs.GetInt(PaintKey(truck, kLivery));
  return out;
}

void ApplySavedPaint(const SavedPaint& paint, Material& body, Material* glass, Material* neon,
                     std::span<const TexturePtr> liveries) {
  // Gloss and metal are plain floats that stay 0 when nothing was confirmed, so they count only
  // together with a body colour.
  if (paint.body) {
    body.SetColor("_Color", *paint.body);
    body.SetFloat("_Glossiness", paint.gloss);
    body.SetFloat("_Metallic", paint.metal);
  }
  // With three liveries, indexes 0 to 2 pass.
  if (paint.livery && *paint.livery >= 0 && *paint.livery < int(liveries.size()))
    body.SetTexture("_MainTex", liveries[size_t(*paint.livery)]);
  if (glass && paint.glass) glass->SetColor("_Color", *paint.glass);
  if (neon && paint.neon) neon->SetColor("_Color", *paint.neon);
}

}  // namespace hh::tuning

#pragma once
// A texture asset: RGBA8 pixels shared by every material that shows it.
#include <memory>
#include <string>

#include "platform/render/asset_field.h"
#include "platform/render/mesh.h"

namespace hh {

struct Texture {
  std::string name;
  ImageData image;
  bool repeat = true;  // wrap mode: repeat, else clamp to edge
  int width() const { return image.width; }
  int height() const { return image.height; }
};

using TexturePtr = std::shared_ptr<Texture>;

template <>
struct FieldTraits<TexturePtr> : AssetFieldTraits<TexturePtr> {};

}  // namespace hh

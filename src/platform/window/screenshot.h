#pragma once
// Screenshots of the view: the GL back buffer read after drawing, turned top-down, written as PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace hh {

class World;

// The current framebuffer's pixels, RGBA, row 0 at the top.
void ReadFramebuffer(int width, int height, std::vector<uint8_t>& rgba);
// Rows given top-down; false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
// Writes every file named in world.app.screenshotRequests from the current framebuffer and clears the
// list. A file that cannot be written is logged as an error. Returns the number written.
int FulfilScreenshotRequests(World& world, int width, int height);

}  // namespace hh

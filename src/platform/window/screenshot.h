#pragma once
// Screenshots of the view: the GL back buffer read after drawing, turned top-down, written as PNG. A
// request for a larger picture draws the frame again into an off-screen framebuffer of that size.
#include <cstdint>
#include <string>
#include <vector>

namespace hh {

class World;

// The current framebuffer's pixels, RGBA, row 0 at the top.
void ReadFramebuffer(int width, int height, std::vector<uint8_t>& rgba);
// Rows given top-down; false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
// Writes every file of world.app.screenshotRequests and clears the list: at the window's size from the
// frame just drawn, or at superSize times it from a frame drawn again. A file that cannot be written is
// logged as an error. Returns the number written.
int FulfilScreenshotRequests(World& world, int width, int height);

}  // namespace hh

// Part of `--check`: a warning for every text of the content whose words do
// not fit its box: a word wider than the box, or more wrapped lines than the
// box is tall. Measured with the very fonts and wrapping the window draws
// with, at the scales of two phones (390 and 540 pixels across) and of a
// 1280 x 720 window; texts that code fills in later are measured as the
// content gives them.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Engine;
class TextCache;
}

namespace app {

// Warnings for every text of the scene loaded in `engine`, active or not: "FILE: OBJECT: ...".
std::vector<std::string> TextFitWarnings(const engine::Engine& engine, const std::string& file, engine::TextCache& fonts);

}  // namespace app

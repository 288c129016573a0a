// The web page around the game (web/page.js and web/pre.js). A desktop build
// has no page: there each call does nothing and answers no.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/Anchor.h"

namespace engine::page {

// True in the web build.
bool Present();

// Tells the page that something happened in the game (an event name such as "levelWon").
void Tell(const char* event);

// Offers the file at `path` to the player as a download named `name`; false
// when there is no page or the file cannot be read.
bool OfferDownload(const std::string& path, const std::string& name);

// Asks the player to choose a file. The page copies the chosen file's bytes
// into the game's file system; TakeChosenFile then gives its path, once.
void ChooseFile();
std::optional<std::string> TakeChosenFile();

// What the device keeps for itself on each side of the screen (a phone's
// notch, its rounded corners, the home bar): the page's safe-area insets, in
// CSS pixels, as the page last measured them. Zero outside a browser.
ScreenReach SafeAreaInsets();

}  // namespace engine::page

// What the web page may ask the running game, for the browser test and for a
// look into a game running on a phone: `trickshot_dump()` (exported to the
// page's JavaScript) returns the window session's runner dump of the running
// game as JSON text (see the README), and `trickshot_run(line)` runs one line
// of the runner's commands between two frames (`load 12` opens level 12, as
// `--scene` does on the desktop; screenshots of any scene are made so).
// Outside a browser this does nothing.
#pragma once

#include <string>

namespace runner {
class Runner;
}

namespace app {

void ExposeToPage(runner::Runner& runner);

// The share code of a link to the page (`.../#level=CODE`); empty without one,
// and always outside a browser.
std::string LinkedLevelCode();

}  // namespace app

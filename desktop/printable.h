#pragma once
// Text from files and command lines, made safe to print on a terminal.

#include <string>
#include <string_view>

namespace desktop {

// Control bytes shown as escapes (\t, \r, \n, \xNN), so a message cannot move the cursor or recolour the
// terminal; every other byte, UTF-8 included, as it is.
std::string printable(std::string_view text);

}  // namespace desktop

#pragma once

// The headless command language: one command a line, blank lines and lines
// starting with '#' skipped. Words are separated by spaces; a word in double
// quotes may hold spaces and the escapes \" \\ \n.
//
//   tap NAME                  touch the centre of the named object
//   tap-fact FACT             touch the object that the app's fact FACT names (see dump)
//   tap-at X Y                touch a point in canvas units (origin at the centre, y up)
//   drag NAME DX DY SECONDS   press on NAME, move by (DX, DY) over SECONDS, release
//   back                      the back key for one frame
//   key NAME                  press a key, named as SDL names it (Return, Space, Tab,
//                             Shift+Tab, Left, Right, Up, Down, 1 ... 6, Escape, Backspace)
//   type TEXT                 type TEXT into the field that waits for text, as the
//                             keyboard or an input method commits it
//   type-fact FACT            type the text that the app's fact FACT holds
//   compose TEXT              an input method's composition so far ("" ends it)
//   wait SECONDS              run frames for that much simulated time
//   frames N                  run N frames
//   screenshot PATH           save a PNG of the screen
//   expect-screen N           the app shows screen N
//   expect-text NAME "TEXT"   the object's label reads exactly TEXT
//   expect-visible NAME       the object is drawn
//   expect-hidden NAME        the object is not drawn
//   dump PATH                 write the screen, gates, app facts and visible texts as JSON

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Result.h"

namespace residue {

enum class ScriptOp {
    Tap, TapFact, TapAt, Drag, Back, Key, KeyFact, Type, TypeFact, Compose, Wait, Frames, Screenshot,
    ExpectScreen, ExpectText, ExpectVisible, ExpectHidden, Dump,
};

struct ScriptCommand {
    ScriptOp op = ScriptOp::Frames;
    int line = 0;
    std::string name;   // object name, fact name, key name, or the path of screenshot and dump
    std::string text;   // expect-text, type, compose
    float x = 0.0f;     // tap-at X, drag DX
    float y = 0.0f;     // tap-at Y, drag DY
    float seconds = 0.0f;
    long long count = 0;  // frames N, expect-screen N
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Parses a whole script: every command, or the first bad line (nothing runs
// when a line is bad).
Result<std::vector<ScriptCommand>, ScriptError> ParseScript(std::string_view source);

// One line alone (for tests and error messages): a command, nothing for a
// blank or comment line, or why the line is bad.
Result<std::optional<ScriptCommand>> ParseScriptLine(std::string_view line, int lineNumber);

}  // namespace residue

#pragma once
// `garagem prefs`: reads and edits a simulated phone's key-value store.
//
//   garagem prefs [--data DIR] [--phone N] list | get KEY
//                 | set KEY int|float|text|color VALUE... | delete KEY | clear
//
// The store is DIR/phone<N>/prefs.db (DIR defaults to ./garagem-data, N to 1).
// Only `set` makes the folder or the store; the others leave a phone with no
// store as it is: `list` then prints nothing and `get` answers that the key is
// absent. `list` and `get` open the store read-only and write nothing.

#include <ostream>
#include <string>
#include <vector>

namespace app {

// `args` are the words after "prefs". Returns the exit status: 0 done, 1 the
// key is absent or the store cannot be used, 2 bad arguments (usage on `err`).
int RunPrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app

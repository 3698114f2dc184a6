/*
 * Parses the command's words into a request, carries it out on one phone's SQLite store and turns
 * the outcome into an exit status. Parsing ends before a file is touched, so bad arguments leave
 * the disk as it was. Execution then takes one of two paths: setting makes the folder and opens
 * the store at once, while the other commands first ask whether the store file exists. Store and
 * filesystem exceptions travel up to the outermost function, which prints them.
 */
#include "PrefsCommand.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "DeviceFolder.h"
#include "game/Persistence/CorTexto.h"
#include "platform/SqliteKeyValueStore.h"
#include "platform/StoreError.h"

namespace app {
namespace {

constexpr std::string_view kDefaultDataDir = "./garagem-data";

constexpr std::string_view kUsage =
    "usage: garagem prefs [--data DIR] [--phone N] COMMAND\n"
    "commands:\n"
    "  list                       every entry: key, kind, value\n"
    "  get KEY                    one entry: kind, value\n"
    "  set KEY int VALUE\n"
    "  set KEY float VALUE\n"
    "  set KEY text VALUE\n"
    "  set KEY color R G B A\n"
    "  delete KEY\n"
    "  clear                      deletes every entry\n"
    "options:\n"
    "  --data DIR                 data folder (default ./garagem-data)\n"
    "  --phone N                  phone 1 to 10 (default 1)\n";

enum class Verb { List, Get, Set, Delete, Clear };

struct Request {
    std::filesystem::path dataDir{kDefaultDataDir};
    int phone = kFirstPhone;
    Verb verb = Verb::List;
    std::string key;
    platform::StoredValue value;
};

// Holds either a request or the reason there is none: `request` is empty exactly when parsing
// failed.
struct Parsed {
    std::optional<Request> request;
    std::string problem;
};

Parsed Problem(std::string problem) { return {std::nullopt, std::move(problem)}; }

// The whole word as a number, no locale, no leading "+" or spaces; floats finite.
template <typename T>
std::optional<T> ParseNumber(const std::string& word) {
    T value{};
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12abc" yields 12 with `stop` at
    // the "a"; comparing it with `end` refuses the word. An empty word or a number outside T's
    // range comes back as an error.
    if (error != std::errc() || stop != end) return std::nullopt;
    // from_chars also reads "inf" and "nan", which pass the check above.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

// `words` are what follows "set KEY": the kind and its value words.
std::optional<platform::StoredValue> ParseValue(const std::vector<std::string>& words, std::string& problem) {
    // Needs at least one word; Parse sees to that by asking for a key, a kind and a value first.
    const std::string& kind = words[0];
    const std::size_t wanted = kind == "color" ? 4 : 1;
    if (kind != "int" && kind != "float" && kind != "text" && kind != "color") {
        problem = "unknown kind \"" + kind + "\"";
        return std::nullopt;
    }
    // `words` includes the kind, hence the minus one: "color 1 0 0 1" is five words and four
    // values.
    if (words.size() - 1 != wanted) {
        problem = kind + " takes " + std::to_string(wanted) + (wanted == 1 ? " value" : " values");
        return std::nullopt;
    }
    // Text is taken as it stands, an empty word included. The C++ type returned here decides which
    // kind Execute stores.
    if (kind == "text") return words[1];
    if (kind == "int") {
        if (auto value = ParseNumber<std::int32_t>(words[1])) return *value;
        problem = "\"" + words[1] + "\" is not a 32-bit integer";
        return std::nullopt;
    }
    // Shared by float and color; for float the loop runs once and fills only the first element.
    float numbers[4] = {};
    for (std::size_t i = 0; i < wanted; ++i) {
        auto value = ParseNumber<float>(words[i + 1]);
        if (!value) {
            problem = "\"" + words[i + 1] + "\" is not a finite number";
            return std::nullopt;
        }
        numbers[i] = *value;
    }
    if (kind == "float") return numbers[0];
    // A colour is not a kind of its own in the store: it is kept as encoded text, which Describe
    // recognises again.
    return game::CodificarCor({numbers[0], numbers[1], numbers[2], numbers[3]});
}

Parsed Parse(const std::vector<std::string>& args) {
    Request request;
    bool dataGiven = false;
    bool phoneGiven = false;
    std::size_t at = 0;
    // Options come in pairs and only before the command. With "--phone 2 get KEY" the loop ends at
    // index 2, on "get"; in "list --phone 2" it ends at once, and the last two words are then
    // refused as surplus.
    for (; at < args.size() && args[at].starts_with("--"); at += 2) {
        const std::string& option = args[at];
        if (option != "--data" && option != "--phone") return Problem("unknown option \"" + option + "\"");
        if (at + 1 == args.size()) return Problem(option + " needs a value");
        const std::string& value = args[at + 1];
        // A reference to the option's own flag, so one test catches a repeat of either option.
        bool& given = option == "--data" ? dataGiven : phoneGiven;
        if (given) return Problem(option + " given twice");
        given = true;
        if (option == "--data") {
            if (value.empty()) return Problem("--data needs a folder");
            request.dataDir = value;
        } else {
            auto phone = ParseNumber<int>(value);
            if (!phone || *phone < kFirstPhone || *phone > kLastPhone) {
                return Problem("--phone must be " + std::to_string(kFirstPhone) + " to " +
                               std::to_string(kLastPhone));
            }
            request.phone = *phone;
        }
    }
    // The check for a missing value keeps `at` from stepping past the end, so equality is enough
    // here.
    if (at == args.size()) return Problem("no command");

    const std::string& verb = args[at];
    const std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(at) + 1, args.end());
    struct VerbShape {
        std::string_view name;
        Verb verb;
        bool takesKey;
    };
    constexpr VerbShape kVerbs[] = {{"list", Verb::List, false},
                                    {"get", Verb::Get, true},
                                    {"set", Verb::Set, true},
                                    {"delete", Verb::Delete, true},
                                    {"clear", Verb::Clear, false}};
    const VerbShape* shape = nullptr;
    for (const VerbShape& candidate : kVerbs) {
        if (candidate.name == verb) shape = &candidate;
    }
    if (!shape) return Problem("unknown command \"" + verb + "\"");
    request.verb = shape->verb;

    const std::size_t wanted = shape->takesKey ? 1 : 0;
    // The number of words after "set" depends on the kind, so only the minimum is tested here and
    // ParseValue does the exact count. The other commands take exactly one key or nothing.
    if (shape->verb == Verb::Set) {
        if (rest.size() < 3) return Problem("set needs a key, a kind and a value");
        request.key = rest[0];
        std::string problem;
        auto value = ParseValue({rest.begin() + 1, rest.end()}, problem);
        if (!value) return Problem(std::move(problem));
        request.value = std::move(*value);
    } else if (rest.size() != wanted) {
        return Problem(verb + (wanted == 1 ? " takes one key" : " takes no more words"));
    } else if (wanted == 1) {
        request.key = rest[0];
    }
    return {std::move(request), {}};
}

// Control characters and backslashes escaped, so an entry stays on its line.
std::string Printable(std::string_view text) {
    constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters. As unsigned values they reach the last branch, and UTF-8 text stays
        // unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            shown += "\\\\";
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            // High half first, then low half: byte 0x1b gives 1 and 11, shown as \x1b.
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 15];
        } else {
            shown += c;
        }
    }
    return shown;
}

// to_chars picks the shortest digits that read back as the same float, so 0.1 shows as 0.1 and can
// be given to "set" again. It writes no terminating null, so the string is built from the range.
std::string FormatFloat(float value) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("?");
}

// "kind value"; a text that is exactly an encoded colour shows as its four floats.
std::string Describe(const platform::StoredValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) return "int " + std::to_string(*number);
    if (const auto* number = std::get_if<float>(&value)) return "float " + FormatFloat(*number);
    const auto& text = std::get<std::string>(value);
    // 24 characters decoding cleanly can only be the 17-byte tagged list of four floats.
    constexpr std::size_t kColourTextSize = 24;
    if (text.size() == kColourTextSize) {
        const game::CorLida lida = game::DecodificarCor(text);
        if (lida.erro == game::CorTextoErro::Nenhum) {
            const engine::Color& c = lida.cor;
            return "color " + FormatFloat(c.r) + " " + FormatFloat(c.g) + " " + FormatFloat(c.b) + " " +
                   FormatFloat(c.a);
        }
    }
    return "text " + Printable(text);
}

// Asks for each kind in turn. The tests are on presence, not value, so a stored 0 or empty text is
// found. An empty result means that the key is absent or holds another kind; the caller tells
// these apart with has().
std::optional<platform::StoredValue> Lookup(const platform::KeyValueStore& store, const std::string& key) {
    if (auto number = store.getInt(key)) return *number;
    if (auto number = store.getFloat(key)) return *number;
    if (auto text = store.getText(key)) return *text;
    return std::nullopt;
}

int Execute(const Request& request, std::ostream& out, std::ostream& err) {
    const auto file = DeviceStorePath(request.dataDir, request.phone);

    // Handled before the existence check, as this is the one command that may create the store.
    if (request.verb == Verb::Set) {
        if (auto problem = MakeDeviceFolder(request.dataDir, request.phone)) {
            err << *problem << "\n";
            return 1;
        }
        platform::SqliteKeyValueStore store(file);
        // The type held by the request picks the setter. The decay strips const and the reference
        // from the argument's type; without it none of the comparisons would match and nothing
        // would be stored.
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::int32_t>) store.setInt(request.key, value);
                if constexpr (std::is_same_v<T, float>) store.setFloat(request.key, value);
                if constexpr (std::is_same_v<T, std::string>) store.setText(request.key, value);
            },
            request.value);
        return 0;
    }

    // Reading or deleting never makes a store where there is none.
    std::error_code error;
    // A file that is not there gives false with no error; `error` is set when the question could
    // not be answered, as when a folder on the way may not be searched.
    const bool present = std::filesystem::exists(file, error);
    if (error) {
        err << file.string() << ": " << error.message() << "\n";
        return 1;
    }
    if (!present && request.verb == Verb::Get) {
        err << Printable(request.key) << ": absent\n";
        return 1;
    }
    // For list, delete and clear a missing store is an empty one: nothing to do, and status 0.
    if (!present) return 0;

    // Reading opens the store read-only: a store the user may only read still answers,
    // and a look at it changes nothing in the phone's folder.
    const bool reads = request.verb == Verb::List || request.verb == Verb::Get;
    platform::SqliteKeyValueStore store(file, reads ? platform::SqliteKeyValueStore::Access::ReadOnly
                                                    : platform::SqliteKeyValueStore::Access::ReadWrite);
    if (request.verb == Verb::List) {
        for (const auto& entry : store.entries()) {
            out << Printable(entry.key) << " " << Describe(entry.value) << "\n";
        }
    } else if (request.verb == Verb::Get) {
        const auto value = Lookup(store, request.key);
        if (!value) {
            err << Printable(request.key)
                << (store.has(request.key) ? ": not an int, float or text entry\n" : ": absent\n");
            return 1;
        }
        out << Describe(*value) << "\n";
    } else if (request.verb == Verb::Delete) {
        store.remove(request.key);
    } else {
        store.removeAll();
    }
    return 0;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const Parsed parsed = Parse(args);
    if (!parsed.request) {
        err << "garagem prefs: " << parsed.problem << "\n" << kUsage;
        return 2;
    }
    // The std::out_of_range that DeviceStorePath can throw has no handler here; Parse has already
    // held the phone number to the permitted range.
    try {
        return Execute(*parsed.request, out, err);
    } catch (const platform::StoreError& e) {
        err << e.what() << "\n";
        return 1;
    } catch (const std::filesystem::filesystem_error& e) {
        err << e.what() << "\n";
        return 1;
    }
}

}  // namespace app

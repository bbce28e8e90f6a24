/*
 * Turns the words of a command line into a RunOptions, or into a one-line error at the first fault
 * found. A static table describes the options, and both the parser and the usage text read it, so
 * a new entry shows up in both. ParseCommandLine looks each argument up, takes the next one as its
 * value if the entry names an argument, and lets the entry's handler check that value and store
 * it. Rules that involve several options run only after the last argument, so the order in which
 * options are given does not matter to them. Checks that need the engine, such as whether a scene
 * exists, are left to the run itself.
 */
#include "app/command_line.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

#include "names/scene_names.hpp"
#include "platform/services/setting_keys.hpp"
#include "progress/progress_keys.hpp"
#include "quest/quest_count.hpp"

namespace app {

namespace {

// The whole string must be the number: a sign, a leading space or anything after the digits is
// refused, and so is a number beyond 64 bits. Trust out only when the answer is true, as "12x"
// writes 12 to it before the end check fails.
bool ParseU64(const std::string& s, std::uint64_t& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Same rules as ParseU64, except that a leading minus is accepted. A number too large for an int
// is refused, not wrapped or clamped.
bool ParseInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool ParseDouble(const std::string& s, double& out) {
  // Needed because strtod reads nothing from an empty string and leaves end at its start, which is
  // also its end, so the check below would accept it as 0.
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // strtod also takes leading spaces, "inf" and "nan", so the caller has to check the range
  // itself.
  return end == s.c_str() + s.size();
}

bool ParseSize(const std::string& s, int& w, int& h) {
  const auto x = s.find('x');
  // Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" fails because "960x2"
  // is not a whole number. The width is written before the height is looked at, so a refused size
  // can leave w changed.
  return x != std::string::npos && ParseInt(s.substr(0, x), w) && ParseInt(s.substr(x + 1), h) && w > 0 &&
         h > 0;
}

// Only the game's own saved values can be given: anything else would sit in the save for good.
constexpr std::array<const char*, 6> kSavedKeys = {progress_keys::kPlayerLevel, progress_keys::kNowExp,
                                                   progress_keys::kExpLevel,    progress_keys::kLevelNumber,
                                                   progress_keys::kCoin,        progress_keys::kGachaNum};

bool IsSavedKey(const std::string& key) {
  return std::any_of(kSavedKeys.begin(), kSavedKeys.end(), [&](const char* k) { return key == k; });
}

std::string SavedKeyList() {
  std::string out;
  for (const char* k : kSavedKeys) out += (out.empty() ? "" : ", ") + std::string(k);
  return out;
}

// What a replay takes from its file, so that the battle plays as it did.
constexpr std::array<const char*, 14> kFromReplay = {
    "--frames", "--frame-seconds", "--screen",   "--input", "--scene", "--seed",     "--board",
    "--quest",  "--progress",      "--settings", "--data-dir", "--link",  "--route", "--practice"};

// Scenes that fight the chosen quest's enemy: without a quest there is none.
bool NeedsQuest(const std::string& scene) {
  return scene == scene_names::kPlay || scene == scene_names::kLoad;
}

// Where an option belongs: the usage text's sections, and which runs may take it.
enum class Section { Player, Start, Runner, Solver };
// RunnerOnly options need --headless and WindowOnly options are refused with it. ParseCommandLine
// checks this after reading all the arguments, so --headless may come last.
enum class Scope { Any, RunnerOnly, WindowOnly };

// An option's value as given (none when the command line ends first) and what it sets. An
// empty answer means the value is fine; anything else is the usage error.
using Value = std::optional<std::string>;
using Handler = std::string (*)(const Value& v, RunOptions& o);

struct Option {
  const char* name;
  const char* alias;     // nullptr: none
  // This also steers the parser: with a name here the next argument is consumed as the value, and
  // with nullptr it is read as an option of its own.
  const char* argument;  // nullptr: a switch, which takes no value
  const char* help;      // further lines after '\n'
  Section section;
  Scope scope;
  // Only the usage text reads this flag. The adding is done by the handler, which must append to a
  // list rather than assign.
  bool repeats;  // given more than once, each adds one
  // A plain function pointer, so a lambda in the table cannot capture anything; whatever it learns
  // goes into the RunOptions it is handed.
  Handler handler;
};

const char* const kBoardHelp = "five rows of six letters, e.g. RRGBYK/BGYKMR/GYKMRB/YKMRBG/KMRBGY";

// "--board takes five rows ...", appended piece by piece: g++ 12 reports a false overread for
// the same string made with operator+.
std::string TakesRows(const char* option) {
  std::string s = option;
  s.append(" takes ").append(kBoardHelp);
  return s;
}

// The items of a list given as "A,B,C": one after each comma, and none for a comma at the end.
std::vector<std::string> Items(const std::string& list) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at < list.size();) {
    // Without a further comma, find gives npos and min turns that into the list's size, so the
    // last item runs to the end and the next start lies past it. "a,b," gives "a" and "b"; "a,,b"
    // gives an empty item in the middle, which ParseKeyNumbers then refuses for having no '='.
    const std::size_t comma = std::min(list.find(',', at), list.size());
    out.push_back(list.substr(at, comma - at));
    at = comma + 1;
  }
  return out;
}

// A list "KEY=VALUE,..." of whole numbers for option: each item's key and number go to take, which
// says what is wrong with them ("" when nothing is). The first fault is the usage error.
template <class Take>
std::string ParseKeyNumbers(const Value& v, const std::string& option, Take take) {
  if (!v || v->empty()) return option + " takes KEY=VALUE,...";
  for (const std::string& item : Items(*v)) {
    const auto eq = item.find('=');
    // An item needs a key of at least one character before its first '='. What follows may still
    // be empty or hold another '=', as in "coin=" or "coin=1=2"; ParseInt then fails and take is
    // told so.
    if (eq == std::string::npos || eq == 0) return option + " takes KEY=VALUE,... (bad item '" + item + "')";
    int n = 0;
    const bool number = ParseInt(item.substr(eq + 1), n);
    // A bad number is passed on as a flag instead of being refused here, so that take can judge
    // the key first: an unknown key with a bad number is reported as an unknown key. Items before
    // the faulty one have already been stored by then.
    if (std::string why = take(item.substr(0, eq), number, n, item); !why.empty()) return option + ": " + why;
  }
  return "";
}

std::string ParseProgress(const Value& v, RunOptions& o) {
  // The lambda's return type is deduced, so each return must be a std::string; that is why the
  // good case gives std::string() and not "".
  return ParseKeyNumbers(v, "--progress", [&](const std::string& key, bool number, int n, const std::string& item) {
    if (!IsSavedKey(key)) return "'" + key + "' is not a saved key (the keys are " + SavedKeyList() + ")";
    if (!number)
      return key + " takes a whole number from -2147483648 to 2147483647 (bad item '" + item + "')";
    // Pairs stay in the order given, and a key given twice is stored twice; PrepareEngine later
    // sets them one after another.
    o.progress.emplace_back(key, n);
    return std::string();
  });
}

// What a setting takes, for its usage error: "100, 150 or 200", "0 to 10", "0 or 1".
std::string SettingValues(const eng::SettingKey& key) {
  // A range of two neighbouring numbers reads better as a choice: 0 and 1 give "0 or 1", while 0
  // and 10 give "0 to 10".
  if (key.choices.empty()) return std::to_string(key.min) + (key.max - key.min == 1 ? " or " : " to ") + std::to_string(key.max);
  std::string out;
  // The separator goes before each choice: none for the first, " or " for the last, a comma
  // otherwise. With 100, 150 and 200 the pieces are "100", ", 150" and " or 200".
  for (std::size_t i = 0; i < key.choices.size(); ++i)
    out += (i == 0 ? "" : i + 1 == key.choices.size() ? " or " : ", ") + std::to_string(key.choices[i]);
  return out;
}

std::string SettingKeyList() {
  std::string out;
  for (const eng::SettingKey* k : eng::AllSettingKeys()) out += (out.empty() ? "" : ", ") + std::string(k->name);
  return out;
}

// The player's settings for the run, each a key the settings service knows with a value it takes.
std::string ParseSettings(const Value& v, RunOptions& o) {
  return ParseKeyNumbers(v, "--settings", [&](const std::string& name, bool number, int n, const std::string& item) {
    const eng::SettingKey* key = eng::FindSettingKey(name);
    if (!key) return "'" + name + "' is not a setting (the settings are " + SettingKeyList() + ")";
    // The number test comes first because n says nothing about the item when parsing failed.
    if (!number || !key->Accepts(n)) return name + " takes " + SettingValues(*key) + " (bad item '" + item + "')";
    o.settings.emplace_back(name, n);
    return std::string();
  });
}

std::string ParseScreenshotAt(const Value& v, RunOptions& o) {
  std::string bad = "--screenshot-at takes FRAME:FILE.png";
  if (!v) return bad;
  // The first colon ends the frame number, so the file name may hold colons itself: "12:C:/a.png"
  // is frame 12 and the file "C:/a.png".
  const auto colon = v->find(':');
  std::uint64_t f = 0;
  // The test for a missing colon must stay first, since the later ones compute with its position.
  // Frame 0 is refused because the runner counts frames from 1, and "12:" because no file name
  // follows.
  if (colon == std::string::npos || !ParseU64(v->substr(0, colon), f) || f == 0 || colon + 1 >= v->size())
    return bad;
  o.screenshotAt.push_back({f, v->substr(colon + 1)});
  return "";
}

// The command line: every option once, in the order the usage text lists them.
const std::vector<Option>& Options() {
  // Built once, at the first call, and never changed afterwards, so the pointers that Find hands
  // out stay valid.
  static const std::vector<Option> table = {
      {"--window", nullptr, "WxH",
       "window size in pixels (default 540x960); the game takes its\nshape, 9:16 to 9:21", Section::Player,
       Scope::WindowOnly, false,
       [](const Value& v, RunOptions& o) -> std::string {
         return v && ParseSize(*v, o.windowWidth, o.windowHeight) ? "" : "--window takes WxH, e.g. 540x960";
       }},
      {"--fullscreen", nullptr, nullptr, "start in full screen", Section::Player, Scope::WindowOnly, false,
       [](const Value&, RunOptions& o) -> std::string {
         o.fullscreen = true;
         return "";
       }},
      {"--mute", nullptr, nullptr, "no sound", Section::Player, Scope::Any, false,
       [](const Value&, RunOptions& o) -> std::string {
         o.mute = true;
         return "";
       }},
      {"--data-dir", nullptr, "DIR", "where the saved progress, settings and screenshots live",
       Section::Player, Scope::Any, false,
       [](const Value& v, RunOptions& o) -> std::string {
         // An empty value is refused because an empty string in the options means that none was
         // given: PrepareEngine would then quietly run without a data folder. The other text
         // options tested with empty() follow the same rule.
         if (!v || v->empty()) return "--data-dir takes a folder";
         o.dataDir = *v;
         return "";
       }},
      {"--help", "-h", nullptr, "this text", Section::Player, Scope::Any, false,
       [](const Value&, RunOptions& o) -> std::string {
         o.help = true;
         return "";
       }},
      {"--version", nullptr, nullptr, "the game's version", Section::Player, Scope::Any, false,
       [](const Value&, RunOptions& o) -> std::string {
         o.version = true;
         return "";
       }},

      {"--scene", nullptr, "NAME", "start at that scene (PlayScene and LoadScene need --quest)",
       Section::Start, Scope::Any, false,
       [](const Value& v, RunOptions& o) -> std::string {
         if (!v || v->empty()) return "--scene takes a scene name";
         // Whether the scene exists is not known here; PrepareEngine checks the name once the
         // game's scenes are registered.
         o.scene = *v;
         return "";
       }},
      {"--quest", nullptr, "N", "the chosen quest, 1 to 5", Section::Start, Scope::Any, false,
       [](const Value& v, RunOptions& o) -> std::string {
         int q = 0;
         // Only the quests there are: another number has no enemy to fight, and it scales the
         // result screen's reward (110 per quest).
         if (!v || !ParseInt(*v, q) || q < 1 || q > quests::kQuestCount)
           return "--quest takes a quest number from 1 to " + std::to_string(quests::kQuestCount);
         o.quest = q;
         return "";
       }},
      {"--seed", nullptr, "N", "the seed of the boards and draws", Section::Start, Scope::Any, false,
       [](const Value& v, RunOptions& o) -> std::string {
         if (!v || !ParseU64(*v, o.seed)) return "--seed takes a whole number";
         // Needed beside the seed itself, since any 64-bit number, 0 included, is a valid seed and
         // none is left over to mean "not given".
         o.seedGiven = true;
         return "";
       }},
      {"--board", nullptr, "ROWS", "the battle's first board: five rows of six letters of RBGYKM joined by /",
       Section::Start, Scope::Any, false,
       [](const Value& v, RunOptions& o) -> std::string {
         if (!v || v->empty()) return TakesRows("--board");
         // Only stored here. The rows are read when the engine is prepared, and a fault in them is
         // reported from there.
         o.board = *v;
         return "";
       }},
      {"--progress", nullptr, "KEY=VALUE,...",
       "saved values to write first: playerLevel, nowExp, expLevel,\nlevelNumber, coin, gachaNum",
       Section::Start, Scope::Any, false, ParseProgress},
      {"--settings", nullptr, "KEY=VALUE,...",
       "the player's settings for the run (kept only with --data-dir):\nbattleSpeed, moveSeconds, tapMove, "
       "reduceMotion, hint, the volumes...",
       Section::Start, Scope::Any, false, ParseSettings},
      {"--ads", nullptr, "ready|none|skip|fail",
       "the simulated ad network: ads load, nothing is ready,\nrewarded ads are skipped, or video ads fail "
       "to show",
       Section::Start, Scope::Any, false,
       [](const Value& v, RunOptions& o) -> std::string {
         if (!v || (*v != "ready" && *v != "none" && *v != "skip" && *v != "fail"))
           return "--ads takes ready, none, skip or fail";
         o.ads = *v;
         return "";
       }},

      {"--practice", nullptr, nullptr, "the first battle is a practice: the route hint shows whatever the setting",
       Section::Start, Scope::Any, false,
       [](const Value&, RunOptions& o) -> std::string {
         o.practice = true;
         return "";
       }},
      {"--link", nullptr, "URL", "open a shared board (?board=...&route=...) in the battle", Section::Start,
       Scope::Any, false,
       [](const Value& v, RunOptions& o) -> std::string {
         if (!v || v->empty()) return "--link takes a link with ?board=...&route=...";
         o.link = *v;
         return "";
       }},
      {"--route", nullptr, "START+MOVES", "with --board: show that drag on it first, e.g. 23ULLD",
       Section::Start, Scope::Any, false,
       [](const Value& v, RunOptions& o) -> std::string {
         if (!v || v->empty()) return "--route takes a start cell and moves, e.g. 23ULLD";
         o.route = *v;
         return "";
       }},

      {"--headless", nullptr, nullptr, "run without a window, for automated play", Section::Runner,
       Scope::Any, false,
       [](const Value&, RunOptions& o) -> std::string {
         o.headless = true;
         return "";
       }},
      {"--frames", nullptr, "N", "run N frames, then end as a quit does", Section::Runner, Scope::RunnerOnly,
       false,
       [](const Value& v, RunOptions& o) -> std::string {
         std::uint64_t n = 0;
         if (!v || !ParseU64(*v, n)) return "--frames takes a whole number";
         // Zero is accepted and still counts as given, because the later checks ask whether frames
         // is set, not whether it is above 0. The runner then runs no frame at all.
         o.frames = n;
         return "";
       }},
      {"--frame-seconds", nullptr, "S", "the length of a frame (default 1/60)", Section::Runner,
       Scope::RunnerOnly, false,
       [](const Value& v, RunOptions& o) -> std::string {
         // Written as !(x > 0) and not x <= 0 so that "nan", which strtod accepts, is refused too:
         // every comparison with it is false. The upper limit of 10 also stops "inf".
         if (!v || !ParseDouble(*v, o.frameSeconds) || !(o.frameSeconds > 0) || o.frameSeconds > 10)
           return "--frame-seconds takes a positive number of seconds";
         return "";
       }},
      {"--screen", nullptr, "WxH", "the screen in pixels (default 1080x1920)", Section::Runner,
       Scope::RunnerOnly, false,
       [](const Value& v, RunOptions& o) -> std::string {
         return v && ParseSize(*v, o.screenWidth, o.screenHeight) ? "" : "--screen takes WxH, e.g. 1080x1920";
       }},
      {"--input", nullptr, "FILE", "a script of presses, moves, releases, keys and clicks", Section::Runner,
       Scope::RunnerOnly, false,
       [](const Value& v, RunOptions& o) -> std::string {
         if (!v || v->empty()) return "--input takes a file";
         o.inputFile = *v;
         return "";
       }},
      {"--snapshot-at", nullptr, "FRAME", "print the scene as one line of JSON after that frame",
       Section::Runner, Scope::RunnerOnly, true,
       [](const Value& v, RunOptions& o) -> std::string {
         std::uint64_t f = 0;
         // The runner's first frame is 1, so a snapshot at frame 0 would never be printed.
         if (!v || !ParseU64(*v, f) || f == 0) return "--snapshot-at takes a frame number from 1";
         o.snapshotAt.push_back(f);
         return "";
       }},
      {"--screenshot-at", nullptr, "FRAME:FILE.png", "draw that frame and write it as PNG", Section::Runner,
       Scope::RunnerOnly, true, ParseScreenshotAt},

      {"--replay", nullptr, "FILE",
       "play a kept battle again, frame for frame (the data folder's replays/);\nthe battle's settings come from the file",
       Section::Runner, Scope::RunnerOnly, false,
       [](const Value& v, RunOptions& o) -> std::string {
         if (!v || v->empty()) return "--replay takes a replay file";
         o.replay = *v;
         return "";
       }},

      {"--solve", nullptr, "ROWS", "the drag that removes the most groups", Section::Solver, Scope::Any,
       false,
       [](const Value& v, RunOptions& o) -> std::string {
         // Only a missing value is refused here, unlike --board: an empty one is stored and still
         // counts as given, as the later checks ask whether solve is set.
         if (!v) return TakesRows("--solve");
         o.solve = *v;
         return "";
       }},
      {"--max-moves", nullptr, "N", "the longest drag to try (at most 50)", Section::Solver, Scope::Any,
       false,
       [](const Value& v, RunOptions& o) -> std::string {
         int n = 0;
         if (!v || !ParseInt(*v, n) || n < 1 || n > 50) return "--max-moves takes a number from 1 to 50";
         o.maxMoves = n;
         return "";
       }},
  };
  return table;
}

// Names must match exactly, so "--seed=5" is not found; the value has to be an argument of its
// own. The alias is tested for nullptr first because comparing a string with a null pointer is
// undefined.
const Option* Find(const std::string& arg) {
  for (const Option& opt : Options())
    if (arg == opt.name || (opt.alias && arg == opt.alias)) return &opt;
  return nullptr;
}

std::string Spelled(const Option& opt) {
  std::string s = opt.name;
  if (opt.alias) s += std::string(", ") + opt.alias;
  if (opt.argument) s += std::string(" ") + opt.argument;
  return s;
}

}  // namespace

std::string OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Plain char may be signed, and a byte from 0x80 up would then be negative: it would count as
    // a control character and give a wrong index into kHex. As an unsigned byte it passes through
    // unchanged, so UTF-8 text stays readable.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
      out += c;
      continue;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    // High half first: an escape byte, 0x1b, becomes \x1b and a line break becomes \x0a. A
    // backslash already in the text is not doubled.
    out += kHex[byte >> 4];
    out += kHex[byte & 0xf];
  }
  return out;
}

std::uint64_t SeedFor(const RunOptions& o) {
  if (o.seedGiven) return o.seed;
  if (o.headless) return 1;
  std::random_device rd;
  // Each draw gives 32 bits, one for the upper half and one for the lower. The cast must come
  // before the shift, as shifting a 32-bit value by 32 is undefined.
  return (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
}

std::string UsageText(const std::string& program) {
  constexpr std::size_t kHelpColumn = 24;
  const std::pair<Section, const char*> sections[] = {
      {Section::Player, "Player options"},
      {Section::Start, "Starting settings (the game and the headless runner)"},
      {Section::Runner, "Headless runner"},
      {Section::Solver, "Route solver"}};
  std::ostringstream o;
  o << "Usage: " << program << " [options]\n";
  for (const auto& [section, title] : sections) {
    o << "\n" << title << ":\n";
    for (const Option& opt : Options()) {
      if (opt.section != section) continue;
      std::string line = "  " + Spelled(opt);
      // Pads the option to the help column if at least two spaces still fit: "  --window WxH" is
      // 14 characters and gets 10 spaces. The ads option takes 28, so its help follows after two
      // spaces, past the column.
      line += line.size() + 2 <= kHelpColumn ? std::string(kHelpColumn - line.size(), ' ') : "  ";
      std::string help = opt.help;
      // Prints the help up to each line break, the first piece beside the option and later ones
      // under blanks as wide as the column. The last piece, or the only one, is printed after the
      // loop.
      for (std::size_t nl; (nl = help.find('\n')) != std::string::npos;) {
        o << line << help.substr(0, nl) << "\n";
        line = std::string(kHelpColumn, ' ');
        help = help.substr(nl + 1);
      }
      o << line << help << (opt.repeats ? " (may be given more than once)" : "") << "\n";
    }
  }
  // What a headless run takes, in one view.
  std::string synopsis = "  " + program + " --headless";
  std::size_t width = synopsis.size();
  for (const Option& opt : Options()) {
    // Leaves out the window's options, the solver's, and player switches such as --mute and
    // --help. --data-dir is a player option too but stays, because it takes an argument.
    const bool runs = opt.scope != Scope::WindowOnly && opt.section != Section::Solver &&
                      (opt.section != Section::Player || opt.argument);
    if (!runs || std::string(opt.name) == "--headless") continue;
    const std::string part = " [" + std::string(opt.name) +
                             (opt.argument ? std::string(" ") + opt.argument : "") + "]" +
                             (opt.repeats ? "..." : "");
    // width is the length of the current line only. A part that would take it past 100 starts a
    // new line, whose five blanks are why width restarts at 5; the two must be changed together.
    if (width + part.size() > 100) {
      synopsis += "\n     ";
      width = 5;
    }
    synopsis += part;
    width += part.size();
  }
  o << "\nA headless run:\n" << synopsis << "\n";
  return o.str();
}

// args must not hold the program's name, since the first entry is already looked up as an option.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  RunOptions& o = r.options;
  auto fail = [&](const std::string& msg) {
    // Error messages quote the arguments, so they are escaped here, in the one place every failure
    // passes through. The result still carries the options stored before the fault, so callers
    // must look at error before using them.
    r.error = OneLine(msg);
    return r;
  };
  // Kept as typed, so that the error can name the option that does not fit the run. They cannot be
  // judged inside the loop because --headless may still follow.
  std::string runnerOnly, windowOnly;  // the first of each given
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const Option* opt = Find(a);
    if (!opt) return fail("unknown option '" + a + "'");
    if (opt->scope == Scope::RunnerOnly && runnerOnly.empty()) runnerOnly = a;
    if (opt->scope == Scope::WindowOnly && windowOnly.empty()) windowOnly = a;
    Value v;
    // The next argument is taken whatever it looks like: in "--scene --mute" the scene is
    // "--mute". If the command line ends here, v stays empty and the handler words the error.
    if (opt->argument && i + 1 < args.size()) v = args[++i];
    if (std::string error = opt->handler(v, o); !error.empty()) return fail(error);
  }
  // Help and version skip the checks between options, so "--help --frames 5" is fine without
  // --headless. A fault met in the loop above, such as an unknown option, has already been
  // reported.
  if (o.help || o.version) return r;
  if (o.maxMoves && !o.solve) return fail("--max-moves goes with --solve");
  if (o.solve && o.headless) return fail("--solve runs on its own, not with --headless");
  if (!o.headless && !runnerOnly.empty())
    return fail(runnerOnly + " is an option of the headless runner: give --headless too");
  if (o.headless && !windowOnly.empty())
    return fail(windowOnly + " is an option of the game's window; the headless runner takes --screen WxH");
  // Searches the arguments themselves, because an option left at its default looks the same in
  // RunOptions whether it was given or not. Options outside the list, such as --mute and
  // --snapshot-at, may go with a replay.
  if (!o.replay.empty())
    for (const std::string& given : args)
      for (const char* k : kFromReplay)
        if (given == k)
          return fail(std::string(k) + " comes from the replay file: it cannot go with --replay");
  // LinkOf joins the board and the route into one link, so a route alone would give a link with an
  // empty board. This also refuses --link with --route: without a board it fails here, and with
  // one it fails at the next check.
  if (!o.route.empty() && o.board.empty()) return fail("--route goes with --board ROWS");
  if (!o.link.empty() && (!o.board.empty() || !o.scene.empty()))
    return fail("--link gives the board and the scene: no --board or --scene with it");
  // With --frames 60, frame 60 is still allowed and 61 is refused. Without --frames there is no
  // limit to check: FramesToRun makes the run long enough for the highest frame asked for.
  if (o.frames) {
    const std::string last = " is beyond the last frame (--frames " + std::to_string(*o.frames) + ")";
    for (auto f : o.snapshotAt)
      if (f > *o.frames) return fail("--snapshot-at " + std::to_string(f) + last);
    for (const auto& s : o.screenshotAt)
      if (s.frame > *o.frames) return fail("--screenshot-at " + std::to_string(s.frame) + last);
  }
  // Looks only at a scene named with --scene. A battle opened by --link leaves the scene empty and
  // is not held to this rule.
  if (NeedsQuest(o.scene) && !o.quest)
    return fail("--scene " + o.scene + " needs --quest N (1-" + std::to_string(quests::kQuestCount) +
                "): the battle is against the chosen quest's enemy");
  return r;
}

}  // namespace app

/*
 * Turns a compile-time table of authored levels into the Level objects that levelAt hands out. A
 * row gives a level's letters, cell scale, answer words with the position of their first cell, and
 * extra words; buildLevel copies these into strings and asks runCells to place the remaining cells
 * of each answer. The step between cells comes from a second table, looked up by cell scale and
 * starting x together, so a new starting x in a row needs a matching entry there. The first valid
 * levelAt call converts the whole table, and later calls return pointers into that same vector.
 */
#include "levels/LevelCatalogue.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace levels {
namespace {

// An answer word and the design-frame centre of its first letter. A run is horizontal: runCells
// keeps y for each letter and advances x alone. The word views a string literal, which lives as
// long as the program, so the table can be constexpr and owns no memory.
struct RunStart {
    std::string_view word;
    // Doubles as a lookup key: runCells matches it exactly against RunPattern::firstX, so moving a
    // run sideways by even one unit leaves it without cells unless kRunPatterns lists the new x
    // for that scale. Changing y needs no such entry.
    int x;
    int y;
};

// Capacity of a row, not a required count. A row that lists more answers than this does not
// compile; level 14 uses all six slots, while level 1 uses two and leaves four empty.
constexpr int kMaxAnswers = 6;
constexpr int kMaxExtras = 6;

// One level as it was authored: the first cell of each answer run; the run table places the rest.
// Unused answer and extra slots stay empty.
struct LevelRow {
    // Serves the compile-time order check below and is not copied into Level, where the position
    // in the vector alone identifies the level.
    int number;  // as shown to the player: index + 1
    std::string_view letters;
    // Compared with == against the pattern table. That works because both tables write the same
    // float literals, so 0.38f here and 0.38f there are the identical value; a scale computed at
    // run time might miss its pattern.
    float cellScale;
    // Fill from the front without gaps, since buildLevel stops at the first empty word. Slots left
    // out of a row are value-initialised to an empty word at (0, 0).
    RunStart answers[kMaxAnswers];
    // Ends at the first empty entry too, so a blank between two words would hide the second.
    // Extras carry no position, as only answers have cells.
    std::string_view extras[kMaxExtras];
};

// Words are kept exactly as the levels were published, including the non-dictionary ones.
// Level 30's "bads" has a line of its own, 80 below "slab", so that neither run covers the other.
// One row per level, unwrapped, so the table can be checked line by line.
// clang-format off
constexpr LevelRow kRows[] = {
    {1, "dot", 0.5f, {{"do", 360, 950}, {"to", 360, 800}}, {}},
    {2, "adt", 0.5f, {{"at", 360, 950}, {"ad", 360, 800}}, {}},
    {3, "asu", 0.5f, {{"as", 360, 950}, {"us", 360, 800}}, {}},
    {4, "bem", 0.5f, {{"be", 360, 950}, {"me", 360, 800}}, {}},
    {5, "amn", 0.5f, {{"am", 360, 950}, {"an", 360, 800}}, {}},
    {6, "adn", 0.5f, {{"ad", 360, 950}, {"an", 360, 800}}, {}},
    {7, "nos", 0.5f, {{"so", 230, 920}, {"on", 480, 920}}, {"no"}},
    {8, "aimn", 0.5f, {{"am", 230, 920}, {"an", 480, 920}, {"in", 360, 770}}, {}},
    {9, "gkor", 0.5f, {{"go", 230, 920}, {"or", 480, 920}, {"ok", 360, 770}}, {}},
    {10, "ikot", 0.5f, {{"ok", 230, 920}, {"it", 480, 920}, {"to", 360, 770}}, {}},
    {11, "adsy", 0.38f, {{"as", 230, 800}, {"ad", 230, 900}, {"day", 450, 950}, {"say", 450, 850}, {"sad", 450, 750}}, {"ads", "ays"}},
    {12, "ader", 0.38f, {{"ad", 230, 900}, {"ear", 190, 800}, {"era", 450, 900}, {"red", 450, 800}}, {"are", "re", "rad"}},
    {13, "aemt", 0.38f, {{"at", 230, 900}, {"me", 230, 800}, {"tea", 450, 950}, {"eat", 450, 850}, {"met", 450, 750}}, {"am", "ate", "mat"}},
    {14, "aelt", 0.38f, {{"at", 230, 950}, {"ate", 190, 850}, {"tea", 450, 950}, {"let", 450, 850}, {"eat", 450, 750}, {"ale", 190, 750}}, {}},
    {15, "apsw", 0.38f, {{"as", 230, 950}, {"paw", 190, 850}, {"saw", 450, 950}, {"spa", 450, 850}, {"was", 450, 750}, {"pas", 190, 750}}, {}},
    {16, "acst", 0.38f, {{"as", 230, 900}, {"at", 230, 800}, {"act", 450, 950}, {"cat", 450, 850}, {"sat", 450, 750}}, {}},
    {17, "afst", 0.38f, {{"as", 230, 900}, {"at", 230, 800}, {"fat", 450, 900}, {"sat", 450, 800}}, {}},
    {18, "aesy", 0.38f, {{"as", 230, 900}, {"say", 190, 800}, {"sea", 450, 900}, {"yes", 450, 800}}, {}},
    {19, "afmr", 0.38f, {{"am", 230, 900}, {"arm", 190, 800}, {"far", 450, 900}, {"ram", 450, 800}}, {}},
    {20, "ehsy", 0.38f, {{"he", 230, 950}, {"she", 340, 850}, {"yes", 450, 950}, {"shy", 190, 750}, {"hey", 450, 750}}, {}},
    {21, "adst", 0.38f, {{"as", 230, 950}, {"ad", 230, 850}, {"ads", 450, 900}, {"sad", 190, 750}, {"sat", 450, 800}}, {}},
    {22, "glow", 0.38f, {{"go", 230, 900}, {"log", 190, 800}, {"low", 450, 900}, {"owl", 450, 800}}, {}},
    {23, "nopw", 0.38f, {{"on", 230, 950}, {"no", 230, 850}, {"now", 450, 950}, {"own", 450, 850}, {"won", 450, 750}, {"pow", 190, 750}}, {}},
    {24, "lotw", 0.38f, {{"to", 230, 950}, {"two", 340, 850}, {"low", 450, 950}, {"lot", 190, 750}, {"owl", 450, 750}}, {}},
    {25, "egno", 0.38f, {{"go", 230, 950}, {"no", 230, 850}, {"ego", 450, 950}, {"one", 190, 750}, {"eon", 450, 750}}, {}},
    {26, "notw", 0.38f, {{"to", 230, 950}, {"no", 230, 850}, {"two", 190, 750}, {"now", 450, 750}, {"own", 450, 950}, {"won", 450, 850}}, {"on", "not"}},
    {27, "lnotw", 0.38f, {{"to", 230, 950}, {"no", 230, 750}, {"on", 230, 850}, {"two", 450, 850}, {"now", 450, 750}, {"own", 450, 950}}, {"not", "won", "owl"}},
    {28, "amruy", 0.38f, {{"arm", 190, 950}, {"ray", 190, 850}, {"may", 450, 850}, {"ram", 450, 950}, {"army", 300, 750}}, {}},
    {29, "abdlms", 0.32f, {{"as", 190, 950}, {"am", 190, 880}, {"lab", 450, 950}, {"mad", 450, 880}, {"balm", 290, 780}, {"lamb", 290, 700}}, {}},
    {30, "abdls", 0.32f, {{"bad", 190, 950}, {"sad", 450, 950}, {"slab", 290, 800}, {"bads", 290, 720}, {"labs", 290, 880}}, {"ads"}},
    {31, "ailnp", 0.32f, {{"lap", 190, 950}, {"nap", 450, 950}, {"pan", 190, 880}, {"pin", 450, 880}, {"nail", 290, 800}, {"pain", 290, 720}}, {"plan"}},
    {32, "acilp", 0.32f, {{"lip", 190, 950}, {"cap", 450, 950}, {"lap", 190, 880}, {"pic", 450, 880}, {"clap", 290, 800}, {"clip", 290, 720}}, {"lac"}},
    {33, "eikst", 0.32f, {{"its", 190, 950}, {"set", 450, 950}, {"ski", 190, 880}, {"tie", 450, 880}, {"kite", 290, 800}, {"site", 290, 720}}, {"ties"}},
    {34, "imstu", 0.32f, {{"its", 190, 950}, {"sit", 450, 950}, {"sum", 190, 880}, {"mis", 450, 880}, {"suit", 290, 800}, {"must", 290, 720}}, {"muts", "smit", "mist"}},
    {35, "bdotu", 0.32f, {{"bot", 190, 950}, {"but", 450, 950}, {"dot", 190, 880}, {"out", 450, 880}, {"bout", 290, 800}}, {"dub", "bud", "tub"}},
    {36, "aelpt", 0.32f, {{"late", 290, 980}, {"leap", 290, 910}, {"pale", 290, 840}, {"peal", 290, 770}, {"plat", 290, 700}}, {"peat", "pelt", "teal"}},
    {37, "aegnr", 0.32f, {{"ager", 290, 980}, {"earn", 290, 910}, {"gear", 290, 840}, {"near", 290, 770}, {"rage", 290, 700}}, {"rang", "gane"}},
    {38, "eiklm", 0.32f, {{"like", 290, 980}, {"lime", 290, 910}, {"mike", 290, 840}, {"mile", 290, 770}, {"milk", 290, 700}}, {}},
    {39, "aemns", 0.32f, {{"name", 290, 980}, {"mean", 290, 910}, {"mans", 290, 840}, {"same", 290, 770}, {"seam", 290, 700}}, {}},
    {40, "aekst", 0.32f, {{"east", 290, 980}, {"eats", 290, 910}, {"sake", 290, 840}, {"seat", 290, 770}, {"take", 290, 700}}, {"task"}},
    {41, "ahstw", 0.32f, {{"hats", 290, 980}, {"what", 290, 910}, {"haws", 290, 840}, {"wash", 290, 770}, {"wast", 290, 700}}, {"hats"}},
    {42, "opstu", 0.32f, {{"post", 290, 980}, {"stop", 290, 910}, {"soup", 290, 840}, {"spot", 290, 770}, {"outs", 290, 700}}, {"opts", "pots", "puts"}},
    {43, "adilo", 0.32f, {{"dial", 290, 980}, {"idol", 290, 910}, {"laid", 290, 840}, {"load", 290, 770}, {"loid", 290, 700}}, {}},
    {44, "aderu", 0.32f, {{"dare", 290, 980}, {"dear", 290, 910}, {"urea", 290, 840}, {"rude", 290, 770}, {"dure", 290, 700}}, {}},
    {45, "acegn", 0.32f, {{"can", 190, 950}, {"ace", 450, 950}, {"age", 190, 880}, {"gen", 450, 880}, {"acne", 290, 800}, {"cage", 290, 720}}, {"cane"}},
    {46, "ainru", 0.32f, {{"air", 190, 950}, {"ran", 450, 950}, {"run", 320, 880}, {"rain", 290, 800}, {"ruin", 290, 720}}, {}},
    {47, "aceir", 0.32f, {{"ear", 190, 980}, {"car", 450, 980}, {"acre", 290, 910}, {"care", 290, 840}, {"race", 290, 700}, {"rice", 290, 770}}, {"era", "ice", "are", "ace"}},
    {48, "adimn", 0.32f, {{"aid", 190, 950}, {"aim", 450, 950}, {"and", 190, 880}, {"mad", 450, 880}, {"maid", 290, 800}, {"main", 290, 720}}, {"mind", "mid"}},
    {49, "aeprs", 0.32f, {{"sear", 290, 980}, {"rape", 290, 910}, {"peas", 290, 840}, {"pear", 290, 770}, {"pare", 290, 700}}, {"ears", "ares"}},
    {50, "abckl", 0.32f, {{"lab", 190, 980}, {"lac", 450, 980}, {"back", 290, 910}, {"balk", 290, 840}, {"calk", 290, 700}, {"lack", 290, 770}}, {}},
    {51, "aceps", 0.32f, {{"cap", 190, 950}, {"sea", 450, 950}, {"spa", 190, 880}, {"ace", 450, 880}, {"case", 290, 800}, {"cape", 290, 720}}, {"caps", "pace"}},
    {52, "acdkr", 0.32f, {{"arc", 190, 950}, {"cad", 450, 950}, {"car", 190, 880}, {"rad", 450, 880}, {"card", 290, 800}, {"dark", 290, 720}}, {}},
    {53, "cdeor", 0.25f, {{"code", 210, 950}, {"cord", 450, 950}, {"core", 315, 880}, {"decor", 290, 800}, {"coder", 290, 720}}, {}},
    {54, "eimntu", 0.25f, {{"item", 210, 950}, {"mine", 450, 950}, {"mute", 315, 880}, {"unite", 290, 720}, {"unmet", 290, 800}}, {"unit", "menu", "time", "mint", "emit", "tune"}},
    {55, "adgint", 0.25f, {{"ding", 210, 950}, {"gain", 450, 950}, {"ting", 315, 880}, {"anti", 315, 800}, {"gaint", 290, 720}}, {}},
    {56, "adeips", 0.25f, {{"dies", 210, 950}, {"idea", 450, 950}, {"paid", 315, 880}, {"side", 315, 820}, {"aside", 290, 760}, {"ideas", 290, 700}}, {}},
    {57, "aekps", 0.25f, {{"peak", 210, 950}, {"sake", 450, 950}, {"speak", 290, 880}, {"peaks", 290, 720}, {"spake", 290, 800}}, {}},
    {58, "egilnr", 0.25f, {{"lier", 210, 950}, {"line", 450, 950}, {"ring", 315, 880}, {"girl", 315, 820}, {"reign", 290, 760}, {"liner", 290, 700}}, {}},
    {59, "ejnoruy", 0.25f, {{"euro", 210, 950}, {"your", 450, 950}, {"jury", 315, 880}, {"yore", 315, 820}, {"enjoy", 290, 760}, {"onery", 290, 700}}, {}},
    {60, "hortw", 0.25f, {{"throw", 290, 950}, {"worth", 290, 880}, {"rowth", 290, 800}, {"whort", 290, 720}}, {}},
    {61, "fghilt", 0.25f, {{"gift", 315, 950}, {"lift", 315, 880}, {"fight", 290, 800}, {"light", 290, 720}}, {}},
    {62, "aemnoy", 0.25f, {{"many", 290, 950}, {"mean", 290, 880}, {"name", 290, 800}, {"money", 265, 720}}, {}},
    {63, "aeinrs", 0.25f, {{"earn", 210, 950}, {"rain", 450, 950}, {"near", 315, 880}, {"raise", 290, 800}, {"risen", 290, 720}}, {"ears", "eras"}},
    {64, "aaekls", 0.25f, {{"seal", 210, 950}, {"lake", 450, 950}, {"leak", 315, 880}, {"sale", 315, 800}, {"lakes", 290, 720}}, {"sake", "leaks"}},
    {65, "aelnrt", 0.25f, {{"alert", 290, 950}, {"alter", 290, 880}, {"later", 290, 800}, {"learn", 265, 720}}, {}},
    {66, "beikln", 0.25f, {{"bike", 210, 950}, {"like", 450, 950}, {"line", 315, 880}, {"link", 315, 820}, {"blink", 290, 760}, {"liken", 290, 700}}, {}},
    {67, "aegrst", 0.25f, {{"great", 290, 950}, {"stage", 290, 880}, {"gears", 290, 800}, {"gates", 290, 720}}, {"grate", "rages", "rates"}},
    {68, "aemnoy", 0.25f, {{"many", 290, 950}, {"mean", 290, 880}, {"name", 290, 800}, {"money", 265, 720}}, {}},
    {69, "adeilt", 0.25f, {{"delta", 290, 950}, {"ideal", 290, 880}, {"tidal", 290, 800}, {"ailed", 290, 720}}, {"lated", "tiled", "dealt"}},
    {70, "abcesu", 0.25f, {{"case", 210, 950}, {"base", 450, 950}, {"cabs", 315, 880}, {"cube", 315, 820}, {"abuse", 290, 760}, {"cause", 290, 700}}, {"sauce", "cubes"}},
    {71, "eflorw", 0.25f, {{"flew", 210, 950}, {"flow", 450, 950}, {"role", 315, 880}, {"wolf", 315, 820}, {"lower", 290, 760}, {"rowel", 290, 700}}, {}},
    {72, "deglno", 0.25f, {{"gold", 210, 950}, {"long", 450, 950}, {"gone", 315, 880}, {"done", 315, 820}, {"longe", 290, 760}, {"olden", 290, 700}}, {"node", "lone"}},
    {73, "demnor", 0.25f, {{"demo", 210, 950}, {"mode", 450, 950}, {"node", 315, 880}, {"mend", 315, 820}, {"demon", 290, 760}, {"enorm", 290, 700}}, {"more", "drone", "done"}},
    {74, "abcels", 0.25f, {{"sale", 210, 950}, {"seal", 450, 950}, {"able", 315, 880}, {"base", 315, 820}, {"scale", 290, 760}, {"cable", 290, 700}}, {"blase", "ables", "sable"}},
    {75, "adelpt", 0.25f, {{"plate", 290, 950}, {"paled", 290, 880}, {"taped", 290, 800}, {"delta", 290, 720}}, {"lated"}},
    {76, "aehlow", 0.25f, {{"heal", 210, 950}, {"hole", 450, 950}, {"aloe", 315, 880}, {"wale", 315, 820}, {"whale", 290, 760}, {"whole", 290, 700}}, {}},
    {77, "ahinst", 0.25f, {{"this", 210, 950}, {"than", 450, 950}, {"hits", 315, 880}, {"thin", 315, 820}, {"saint", 290, 760}, {"stain", 290, 700}}, {"hints", "thins"}},
    {78, "adeils", 0.25f, {{"deals", 290, 980}, {"ideal", 290, 920}, {"ideas", 290, 860}, {"slide", 290, 800}, {"ladies", 265, 740}}, {"leads", "sailed"}},
    {79, "efginr", 0.25f, {{"ring", 210, 950}, {"fire", 450, 950}, {"fine", 315, 880}, {"reign", 290, 800}, {"finger", 265, 740}}, {"infer"}},
    {80, "ailnst", 0.25f, {{"nails", 290, 950}, {"saint", 290, 880}, {"stain", 290, 810}, {"alist", 290, 740}}, {"tails"}},
    {81, "eginrs", 0.25f, {{"reign", 290, 950}, {"rings", 290, 880}, {"resign", 265, 740}, {"singer", 265, 800}}, {}},
    {82, "belorv", 0.25f, {{"love", 315, 950}, {"over", 315, 880}, {"role", 315, 810}, {"lover", 290, 740}}, {"verb"}},
    {83, "hipsuy", 0.32f, {{"his", 190, 950}, {"shy", 450, 950}, {"spy", 190, 880}, {"ups", 450, 880}, {"push", 290, 800}, {"ship", 290, 720}}, {}},
    {84, "defgir", 0.25f, {{"ridge", 290, 950}, {"fried", 290, 880}, {"fired", 290, 730}, {"fridge", 265, 800}}, {}},
    {85, "acemrs", 0.25f, {{"cream", 290, 980}, {"cares", 290, 920}, {"acres", 290, 860}, {"scare", 290, 800}, {"creams", 265, 740}, {"scream", 265, 680}}, {}},
    {86, "deilot", 0.25f, {{"edit", 210, 950}, {"idol", 450, 950}, {"told", 315, 880}, {"tide", 315, 820}, {"lied", 315, 740}, {"oiled", 290, 680}}, {"tiled", "oiled", "diet"}},
    {87, "forsu", 0.25f, {{"four", 210, 950}, {"ours", 450, 950}, {"sour", 315, 880}, {"surf", 315, 820}, {"fours", 290, 740}}, {}},
    {88, "cehnos", 0.25f, {{"chose", 290, 980}, {"echos", 290, 900}, {"cones", 290, 820}, {"chosen", 265, 740}}, {}},
    {89, "acinrt", 0.25f, {{"rain", 210, 950}, {"cain", 450, 950}, {"cart", 315, 880}, {"anti", 315, 820}, {"train", 290, 740}}, {}},
    {90, "acinot", 0.25f, {{"coin", 315, 980}, {"into", 315, 920}, {"coat", 315, 860}, {"tonic", 290, 800}, {"action", 265, 740}}, {}},
    {91, "aiknop", 0.25f, {{"pika", 315, 950}, {"pink", 315, 880}, {"pain", 315, 820}, {"piano", 290, 740}}, {}},
    {92, "bdelru", 0.25f, {{"blue", 210, 950}, {"blur", 450, 950}, {"lure", 315, 880}, {"rude", 315, 820}, {"ruled", 290, 740}}, {}},
    {93, "ahirst", 0.25f, {{"hairs", 290, 980}, {"shirt", 290, 900}, {"stair", 290, 820}, {"trash", 290, 740}}, {}},
    {94, "imstu", 0.25f, {{"mist", 210, 950}, {"must", 450, 950}, {"muts", 315, 880}, {"smit", 315, 820}, {"suit", 315, 740}}, {}},
    {95, "aehkrs", 0.25f, {{"shake", 290, 980}, {"shark", 290, 900}, {"asker", 290, 820}, {"shaker", 265, 740}}, {"hears", "sake"}},
    {96, "fgilny", 0.25f, {{"fly", 330, 950}, {"fig", 330, 880}, {"lying", 290, 820}, {"flying", 265, 740}}, {}},
    {97, "cdeiov", 0.25f, {{"coved", 290, 980}, {"video", 290, 900}, {"voice", 290, 820}, {"voiced", 265, 740}}, {}},
    {98, "adehmr", 0.25f, {{"heard", 290, 980}, {"dream", 290, 900}, {"armed", 290, 820}, {"harmed", 265, 740}}, {}},
    {99, "cekluy", 0.25f, {{"key", 330, 950}, {"luck", 355, 880}, {"clue", 315, 800}, {"lucky", 290, 740}}, {"cue", "ley"}},
    {100, "aefgls", 0.25f, {{"leaf", 210, 950}, {"safe", 450, 950}, {"flag", 315, 880}, {"flags", 290, 820}, {"false", 290, 740}}, {"leafs", "sage", "legs"}},
};
// clang-format on

static_assert(std::size(kRows) == kLevelCount);
// Ties each row to its place in the table, since levelAt finds a level by position alone. The
// lambda takes the row by reference, so &row - kRows is its index: level 30 sits at index 29, and
// 29 + 1 matches its number. A row inserted or swapped without renumbering stops the build.
static_assert(std::ranges::all_of(kRows, [](const LevelRow& row) { return row.number == &row - kRows + 1; }));

// The cell artwork was placed by hand, so the step between cells depends on the scale and on where a run
// starts; at 0.25 some runs step 40 to their second cell and 50 after that.
struct RunPattern {
    // Both halves of the key are needed, because one x can mean different steps at different
    // scales: a run starting at 290 steps 80 throughout at 0.32, but 40 and then 50 at 0.25.
    float cellScale;
    int firstX;
    // Distance from the first letter's centre to the second's. With 40 here and 50 for laterStep,
    // "decor" of level 53, starting at 290, has its cells at x = 290, 330, 380, 430 and 480.
    int secondCellStep;
    int laterStep;
};

// Holds each pair of scale and starting x once; were a pair repeated, only the first entry would
// take effect. The entries cover the starts used in kRows, so a row with a new combination needs
// its pattern added here.
constexpr RunPattern kRunPatterns[] = {
    {0.5f, 360, 130, 130}, {0.5f, 230, 120, 120}, {0.5f, 480, 120, 120}, {0.38f, 190, 80, 80},
    {0.38f, 230, 80, 80},  {0.38f, 300, 80, 80},  {0.38f, 340, 80, 80},  {0.38f, 450, 80, 80},
    {0.32f, 190, 80, 80},  {0.32f, 290, 80, 80},  {0.32f, 320, 80, 80},  {0.32f, 450, 80, 80},
    {0.25f, 265, 40, 50},  {0.25f, 290, 40, 50},  {0.25f, 315, 40, 50},  {0.25f, 210, 50, 50},
    {0.25f, 330, 50, 50},  {0.25f, 355, 50, 50},  {0.25f, 450, 50, 50},
};

// A start the table does not know gets no cells rather than a guessed step; the catalogue's
// one-cell-per-letter check reports it.
std::vector<engine::Vec2> runCells(float cellScale, const RunStart& start) {
    // Matches scale and x as a pair and ignores y, so runs stacked in one column share an entry:
    // in level 1, "do" and "to" both start at 360 and both use the 0.5 pattern with a step of 130.
    const auto* pattern = std::ranges::find_if(
        kRunPatterns, [&](const RunPattern& p) { return p.cellScale == cellScale && p.firstX == start.x; });
    // buildLevel still stores the answer in this case, with its word but an empty cells vector, so
    // code that indexes cells by letter must not assume the sizes agree for a row whose start is
    // unlisted.
    if (pattern == std::end(kRunPatterns)) {
        return {};
    }
    std::vector<engine::Vec2> cells;
    int x = start.x;
    // One pass per letter gives as many cells as the word has characters. For "day" of level 11,
    // at 450 with a step of 80, the cells are (450, 950), (530, 950) and (610, 950).
    for (std::size_t letter = 0; letter < start.word.size(); ++letter) {
        cells.emplace_back(static_cast<float>(x), static_cast<float>(start.y));
        // Runs after the cell is stored, so the step chosen at letter 0 places the second cell.
        // The step added after the last letter is discarded.
        x += letter == 0 ? pattern->secondCellStep : pattern->laterStep;
    }
    return cells;
}

// Copies one table row into owning strings and vectors, so a Level does not depend on the string
// views. Words and letters keep the order of the row, and the level number is dropped. For level 7
// the result has letters "n", "o", "s", two answers and the single extra "no".
Level buildLevel(const LevelRow& row) {
    Level level{{}, row.cellScale, {}, {}};
    for (char letter : row.letters) {
        level.letters.emplace_back(1, letter);
    }
    for (const RunStart& start : row.answers) {
        if (start.word.empty()) {
            break;
        }
        level.answers.push_back({std::string(start.word), runCells(row.cellScale, start)});
    }
    for (std::string_view extra : row.extras) {
        if (extra.empty()) {
            break;
        }
        level.extras.emplace_back(extra);
    }
    return level;
}

// Owner of all built levels. A function-local static is initialised once, on the first call, and
// C++ makes other threads arriving meanwhile wait for it to finish. Nothing changes or resizes the
// vector afterwards, so the element addresses that levelAt returns remain valid.
const std::vector<Level>& catalogue() {
    static const std::vector<Level> levels = [] {
        std::vector<Level> built;
        built.reserve(std::size(kRows));
        // Keeps table order, which makes vector index equal to table index, the property levelAt
        // relies on.
        std::ranges::transform(kRows, std::back_inserter(built), buildLevel);
        return built;
    }();
    return levels;
}

}  // namespace

// Takes the 0-based index, one less than the number the player sees: levelAt(0) is level 1 and
// levelAt(99) is level 100. The pointer refers to the shared catalogue, so the caller must not
// delete it, and equal indices give equal pointers.
const Level* levelAt(int index) {
    // Rejects negatives before the cast below, which would turn -1 into a huge unsigned index. An
    // index out of range returns here without building the catalogue. The upper bound matches the
    // vector's size because a static assertion holds the row count to kLevelCount.
    if (index < 0 || index >= kLevelCount) {
        return nullptr;
    }
    return &catalogue()[static_cast<std::size_t>(index)];
}

}  // namespace levels

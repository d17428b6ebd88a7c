// The settings a player keeps: the text read and written (good files and bad ones,
// with what each keeps and what it says), the names of keys and pad buttons, and the
// rule for a new binding.
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// Whether any message holds `part`.
bool said(const std::vector<std::string>& messages, const std::string& part) {
    for (const std::string& m : messages) {
        if (m.find(part) != std::string::npos) return true;
    }
    return false;
}

std::string joined(const std::vector<std::string>& messages) {
    std::string all;
    for (const std::string& m : messages) all += m + " | ";
    return all;
}

// Later tests lean on these bindings, so a changed default breaks them too: W is what move_up
// keeps after a bad line, D is what changes hands in a swap, and P is what a refused pause keeps.
TEST(SettingsText, TheDefaultsAreTheKeysAndButtonsTheGameAlwaysHad) {
    const Settings s = defaultSettings();
    EXPECT_EQ(keyOf(s, Action::moveUp).key, SDL_SCANCODE_W);
    EXPECT_EQ(keyOf(s, Action::moveLeft).key, SDL_SCANCODE_A);
    EXPECT_EQ(keyOf(s, Action::moveDown).key, SDL_SCANCODE_S);
    EXPECT_EQ(keyOf(s, Action::moveRight).key, SDL_SCANCODE_D);
    EXPECT_EQ(keyOf(s, Action::dash).key, SDL_SCANCODE_SPACE);
    EXPECT_EQ(keyOf(s, Action::rally).key, SDL_SCANCODE_LSHIFT);
    EXPECT_EQ(keyOf(s, Action::fire).mouseButton, SDL_BUTTON_LEFT);
    EXPECT_EQ(keyOf(s, Action::pause).key, SDL_SCANCODE_P);
    EXPECT_EQ(keyOf(s, Action::mute).key, SDL_SCANCODE_M);
    EXPECT_EQ(keyOf(s, Action::fullScreen).key, SDL_SCANCODE_F11);
    EXPECT_EQ(padBindingName(padOf(s, Action::rally)), "LB or LT");
    EXPECT_EQ(padBindingName(padOf(s, Action::fire)), "RB or RT");
    EXPECT_EQ(padBindingName(padOf(s, Action::dash)), "A");
    EXPECT_EQ(padBindingName(padOf(s, Action::pause)), "Start");
    EXPECT_EQ(padBindingName(padOf(s, Action::mute)), "Y");
    EXPECT_EQ(s.effectsVolume, 100);
    EXPECT_EQ(s.ambienceVolume, 100);
    EXPECT_EQ(s.captionSize, CaptionSize::normal);
    EXPECT_FALSE(s.muted);
    EXPECT_FALSE(s.fullScreen);
    EXPECT_EQ(s.bestScore, 0);
}

TEST(SettingsText, BackToTheDefaultsKeepsTheBestScore) {
    Settings s = defaultSettings();
    rebind(s, Action::dash, {SDL_SCANCODE_J, noMouseButton});
    s.effectsVolume = 20;
    s.captionSize = CaptionSize::large;
    s.bestScore = 990;
    Settings want = defaultSettings();
    want.bestScore = 990;
    EXPECT_TRUE(backToDefaults(s) == want);
}

TEST(SettingsText, WhatIsWrittenReadsBackExactlyAndSaysNothing) {
    Settings changed = defaultSettings();
    // keyOf and padOf return references, so these lines write the bindings directly and skip the
    // checks rebind makes. The chosen controls must therefore not clash with a default still in
    // place: readSettings would leave the later action unbound and add a message, and the round
    // trip would fail.
    keyOf(changed, Action::moveRight) = {SDL_SCANCODE_RIGHT, noMouseButton};
    keyOf(changed, Action::fire) = {SDL_SCANCODE_RCTRL, noMouseButton};
    // An unbound action has to be written out explicitly: a setting left out of the file reads
    // back as its default, so F11 would return.
    keyOf(changed, Action::fullScreen) = {};  // unbound
    padOf(changed, Action::dash) = {padButton(SDL_CONTROLLER_BUTTON_X), PadControl::none};
    padOf(changed, Action::fullScreen) = {padButton(SDL_CONTROLLER_BUTTON_B), PadControl::none};
    changed.effectsVolume = 0;
    changed.ambienceVolume = 30;
    changed.captionSize = CaptionSize::large;
    changed.muted = true;
    changed.fullScreen = true;
    changed.bestScore = 1230;
    for (const Settings& s : {defaultSettings(), changed}) {
        const std::string text = writeSettings(s);
        const ReadSettings read = readSettings(text);
        EXPECT_TRUE(read.messages.empty()) << joined(read.messages) << "\n" << text;
        EXPECT_TRUE(read.settings == s) << text;
    }
    // Human-readable: keys by name, one setting a line.
    const std::string text = writeSettings(changed);
    EXPECT_NE(text.find("move_right = 'Right'"), std::string::npos) << text;
    EXPECT_NE(text.find("effects_volume = 0"), std::string::npos) << text;
    EXPECT_NE(text.find("best_score = 1230"), std::string::npos) << text;
}

// A good or bad file: what it keeps (the rest is the defaults) and what it says.
struct FileCase {
    const char* name;
    // Held as std::string and not as a C string because one case has a NUL byte in its text, built
    // with an explicit length of 22: 8 bytes for the section line, 13 for the flag line and the
    // NUL itself.
    std::string text;
    std::function<void(Settings&)> keeps;  // applied to the defaults: what must be read
    std::vector<std::string> says;         // a part of some message, each
};

// Each case is compared with the defaults after `keeps` has been applied, so it states only what
// differs. A bad value costs one setting and the lines around it still count: effects_volume = 130
// is turned down while ambience_volume = 40 on the next line is read. A fault in the syntax, the
// encoding or the size costs the whole file: with muted written twice, neither line takes effect.
TEST(SettingsText, EachFaultLeavesItsOwnSettingAtTheDefaultAndSaysWhy) {
    const auto none = [](Settings&) {};
    // Two outcomes here are not simply the default. With dash = "W" and nothing else, move_up
    // still holds W by default, and dash ends up with no key, not with Space. With rally = ["a",
    // "lefttrigger"], A stays with dash, so only the trigger is kept and it moves up to the first
    // slot; a "none" written first is dropped in the same way.
    const std::vector<FileCase> cases = {
        {"empty", "", none, {}},
        {"comments only", "# nothing here\n\n", none, {}},
        {"one key moved, the rest left out",
         "[keyboard]\nmove_right = \"Right\"\n",
         [](Settings& s) { keyOf(s, Action::moveRight).key = SDL_SCANCODE_RIGHT; },
         {}},
        {"names without regard to case",
         "[keyboard]\nmove_up = \"left shift\"\nrally = \"w\"\nfire = \"mouse right\"\n",
         [](Settings& s) {
             // Both keys are another action's default: Left Shift is rally's and W is move_up's.
             // The file moves both, so clashes are judged on the bindings as they stand after the
             // whole file, not line by line against the defaults, and no message is due.
             keyOf(s, Action::moveUp).key = SDL_SCANCODE_LSHIFT;
             keyOf(s, Action::rally).key = SDL_SCANCODE_W;
             keyOf(s, Action::fire) = {SDL_SCANCODE_UNKNOWN, SDL_BUTTON_RIGHT};
         },
         {}},
        {"a volume out of range, the other kept",
         "[sound]\neffects_volume = 130\nambience_volume = 40\n",
         [](Settings& s) { s.ambienceVolume = 40; },
         {"line 2", "effects_volume", "0 to 100"}},
        {"a volume off the steps", "[sound]\neffects_volume = 55\n", none, {"steps of 10"}},
        {"a negative volume", "[sound]\nambience_volume = -10\n", none, {"ambience_volume"}},
        {"a volume of the wrong type", "[sound]\neffects_volume = \"loud\"\n", none,
         {"effects_volume"}},
        {"a volume as a fraction", "[sound]\neffects_volume = 50.0\n", none, {"effects_volume"}},
        {"an unknown setting beside good ones",
         "[sound]\nvolume = 3\nmuted = true\n",
         [](Settings& s) { s.muted = true; },
         {"\"volume\"", "ignored"}},
        {"an unknown section", "[cheats]\ngod = true\n[screen]\nfull_screen = true\n",
         [](Settings& s) { s.fullScreen = true; },
         {"\"cheats\""}},
        {"an unknown action", "[keyboard]\njump = \"J\"\ndash = \"J\"\n",
         [](Settings& s) { keyOf(s, Action::dash).key = SDL_SCANCODE_J; },
         {"\"jump\""}},
        {"a key that does not exist", "[keyboard]\nmove_up = \"Hyperspace\"\nmove_down = \"K\"\n",
         [](Settings& s) { keyOf(s, Action::moveDown).key = SDL_SCANCODE_K; },
         {"no key is called \"Hyperspace\"", "kept W"}},
        {"a key as a number", "[keyboard]\nmove_up = 26\n", none, {"move_up"}},
        {"a mouse button for a move", "[keyboard]\nmove_up = \"Mouse Left\"\n", none,
         {"only fire"}},
        {"Escape, which the game keeps", "[keyboard]\npause = \"Escape\"\n", none, {"kept by the game"}},
        {"one key for two actions: the later one is left unbound",
         "[keyboard]\ndash = \"W\"\n",
         [](Settings& s) { keyOf(s, Action::dash).key = SDL_SCANCODE_UNKNOWN; },
         {"dash", "move_up's"}},
        {"a pad button by name, and a list of two",
         "[gamepad]\ndash = \"x\"\nrally = [\"b\", \"lefttrigger\"]\n",
         [](Settings& s) {
             padOf(s, Action::dash) = {padButton(SDL_CONTROLLER_BUTTON_X), PadControl::none};
             padOf(s, Action::rally) = {padButton(SDL_CONTROLLER_BUTTON_B), PadControl::leftTrigger};
         },
         {}},
        {"\"none\" first in a pad's list", "[gamepad]\nrally = [\"none\", \"lefttrigger\"]\n",
         [](Settings& s) { padOf(s, Action::rally) = {PadControl::leftTrigger, PadControl::none}; },
         {}},
        {"a pad button already another action's, first in a list",
         "[gamepad]\nrally = [\"a\", \"lefttrigger\"]\n",
         [](Settings& s) { padOf(s, Action::rally) = {PadControl::leftTrigger, PadControl::none}; },
         {"[gamepad] rally", "dash's"}},
        {"a pad button that does not exist", "[gamepad]\ndash = \"turbo\"\n", none, {"\"turbo\""}},
        {"three pad buttons", "[gamepad]\ndash = [\"a\", \"b\", \"x\"]\n", none, {"two controls"}},
        {"Back, kept for quitting", "[gamepad]\ndash = \"back\"\n", none, {"back is kept"}},
        {"a trigger cannot press pause", "[gamepad]\npause = \"lefttrigger\"\n", none, {"pause"}},
        {"a caption size the game has not", "[screen]\ncaption_size = \"huge\"\n", none,
         {"caption_size"}},
        {"large captions", "[screen]\ncaption_size = \"large\"\n",
         [](Settings& s) { s.captionSize = CaptionSize::large; },
         {}},
        {"a flag that is not true or false", "[sound]\nmuted = 1\n", none, {"true or false"}},
        {"a best score", "[record]\nbest_score = 40\n", [](Settings& s) { s.bestScore = 40; }, {}},
        {"a best score no run can make", "[record]\nbest_score = 45\n", none, {"best_score"}},
        {"a section that is a value", "sound = 3\n", none, {"must be a section"}},
        {"a file that does not parse: every default", "[keyboard\nmove_up = \"I\"\n", none,
         {"line 1", "cannot be read"}},
        {"a value with no key", "= 3\n", none, {"cannot be read"}},
        {"a key written twice", "[sound]\nmuted = true\nmuted = false\n", none, {"cannot be read"}},
        {"a NUL byte", std::string("[sound]\nmuted = true\n\0", 22), none, {"not text"}},
        {"not UTF-8", "[keyboard]\nmove_up = \"\xC3\x28\"\n", none, {"not text"}},
        {"an overlong UTF-8 form", "# \xC0\xAF\n", none, {"not text"}},
        {"a cut-off UTF-8 sequence at the end", "# \xE2\x82", none, {"not text"}},
        {"UTF-8 text is text", "# caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\xB8\n", none, {}},
        {"a file at the limit is read",
         "[sound]\nmuted = true\n" + std::string(settingsTextLimit - 22, '#'),
         [](Settings& s) { s.muted = true; },
         {}},
        {"a file past the limit is not", std::string(settingsTextLimit + 1, '#'), none,
         {"larger than"}},
        {"a megabyte", std::string(1 << 20, 'x'), none, {"larger than"}},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadSettings read = readSettings(c.text);
        Settings want = defaultSettings();
        c.keeps(want);
        EXPECT_TRUE(read.settings == want) << writeSettings(read.settings);
        for (const std::string& part : c.says) {
            EXPECT_TRUE(said(read.messages, part)) << "wanted \"" << part << "\" in: " << joined(read.messages);
        }
        if (c.says.empty()) EXPECT_TRUE(read.messages.empty()) << joined(read.messages);
    }
}

TEST(SettingsText, DeepNestingAndLongLinesNeitherCrashNorHang) {
    // Within the size limit, the worst the parser can be handed.
    const std::string deep = "x = " + std::string(20000, '[') + std::string(20000, ']') + "\n";
    // A parser that calls itself for each bracket would go 20000 levels deep here and could run
    // out of stack. Whether the depth or the unknown name x draws the message is left open; the
    // test wants only a return, the defaults and some message.
    const ReadSettings a = readSettings(deep);
    EXPECT_TRUE(a.settings == defaultSettings());
    EXPECT_FALSE(a.messages.empty());
    const std::string longName = "[keyboard]\nmove_up = \"" + std::string(60000, 'Q') + "\"\n";
    const ReadSettings b = readSettings(longName);
    EXPECT_TRUE(b.settings == defaultSettings());
    // ASSERT and not EXPECT, because the next line reads the first element, which an empty vector
    // does not have.
    ASSERT_FALSE(b.messages.empty());
    EXPECT_LT(b.messages[0].size(), 200u) << "a message stays one readable line";
    // Cut short between letters, never inside one: the message is still text.
    std::string frogs = "a";  // one byte ahead, so 40 bytes falls inside a frog
    // Each frog is 4 bytes, so they start at offsets 1, 5, 9 and so on, and the tenth fills
    // offsets 37 to 40. A cut after 40 bytes would keep three of its four bytes; the cut has to go
    // back to 37.
    for (int i = 0; i < 30; ++i) frogs += "\xF0\x9F\x90\xB8";
    const ReadSettings c = readSettings("[keyboard]\nmove_up = \"" + frogs + "\"\n");
    ASSERT_FALSE(c.messages.empty());
    // The reader itself serves as the UTF-8 check: behind a # the message is a comment, which sets
    // nothing, so readSettings has only the bytes themselves to complain about. The message must
    // also be free of line breaks, or its second line would be read as a setting.
    const ReadSettings again = readSettings("# " + c.messages[0] + "\n");
    EXPECT_TRUE(again.messages.empty()) << "the message is not UTF-8: " << c.messages[0];
}

TEST(SettingsText, AGoodFileSpoiltAtRandomIsAlwaysReadToSomething) {
    // A file damaged byte by byte (a disk fault, a bad edit): each reading ends, with
    // every setting within its bounds, whatever it kept.
    Settings changed = defaultSettings();
    rebind(changed, Action::moveRight, {SDL_SCANCODE_RIGHT, noMouseButton});
    changed.effectsVolume = 30;
    const std::string good = writeSettings(changed);
    // A fixed start makes every run produce the same damaged files, so a failure can be repeated.
    // The arithmetic is unsigned 32-bit, which wraps round by definition.
    std::uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int round = 0; round < 3000; ++round) {
        std::string spoilt = good;
        const int changes = 1 + static_cast<int>(next() % 4);
        for (int c = 0; c < changes; ++c) {
            const std::size_t at = next() % spoilt.size();
            switch (next() % 3) {
                case 0: spoilt[at] = static_cast<char>(next() >> 24); break;
                // Removes 1 to 8 bytes. Near the end fewer may be left, and std::string::erase
                // then stops at the end of the text instead of failing.
                case 1: spoilt.erase(at, 1 + next() % 8); break;
                // The literal has 11 characters, mostly ones with a meaning in the file's syntax,
                // and index 11 is its closing NUL. The remainder by 12 therefore stays inside the
                // array and can insert a NUL as well.
                default: spoilt.insert(at, 1, "[]=\"'#\n,.{}"[next() % 12]); break;
            }
            // The next change takes a position modulo the size, which would divide by zero on an
            // empty string.
            if (spoilt.empty()) spoilt = "x";
        }
        const ReadSettings read = readSettings(spoilt);
        const Settings& s = read.settings;
        // Which settings survive the damage is not predicted; only rules that hold for every
        // reading are checked, here a volume from 0 to 100 in steps of 10. ASSERT ends the test at
        // the first bad text and prints it.
        ASSERT_TRUE(s.effectsVolume >= 0 && s.effectsVolume <= 100 && s.effectsVolume % 10 == 0) << spoilt;
        ASSERT_TRUE(s.ambienceVolume >= 0 && s.ambienceVolume <= 100 && s.ambienceVolume % 10 == 0) << spoilt;
        ASSERT_GE(s.bestScore, 0) << spoilt;
        for (int a = 0; a < actionCount; ++a) {
            for (int b = a + 1; b < actionCount; ++b) {
                // Unbound actions are left out because several of them may share the empty
                // binding: a clash in the file is settled by leaving the later action unbound.
                if (!(s.keys[a] == KeyBinding{})) ASSERT_FALSE(s.keys[a] == s.keys[b]) << spoilt;
            }
        }
        // What it kept is written and read back as it is.
        ASSERT_TRUE(readSettings(writeSettings(s)).settings == s) << spoilt;
    }
}

TEST(BindingNames, EveryKeyWithANameReadsBackAsItself) {
    int named = 0;
    // Starts at 1 because scancode 0 is SDL_SCANCODE_UNKNOWN, which stands for no key.
    for (int k = 1; k < SDL_NUM_SCANCODES; ++k) {
        const KeyBinding key = {static_cast<SDL_Scancode>(k), noMouseButton};
        const std::string name = keyBindingName(key);
        if (name == "None") continue;
        ++named;
        KeyBinding back;
        ASSERT_TRUE(keyBindingFromName(name, back)) << name;
        // Two scancodes may share a name; the name must at least lead back to one of them.
        EXPECT_EQ(keyBindingName(back), name);
        // And through the file, whatever quotes or backslashes the name holds (the two
        // keys the game keeps for itself aside).
        if (k == SDL_SCANCODE_ESCAPE || k == SDL_SCANCODE_PAUSE) continue;
        Settings s = defaultSettings();
        // Clears the defaults first so that the key under test is the only one bound. With them in
        // place, a key that is another action's default would clash, and the reading would leave
        // one of the two unbound and report it.
        s.keys.fill(KeyBinding{});
        s.keys[0] = key;
        const ReadSettings read = readSettings(writeSettings(s));
        EXPECT_TRUE(read.messages.empty()) << name << ": " << joined(read.messages);
        EXPECT_EQ(keyBindingName(read.settings.keys[0]), name);
    }
    // Guards the loop itself: if keyBindingName answered "None" for everything, each round would
    // be skipped and the loop would pass without checking a key.
    EXPECT_GT(named, 100);
    for (Uint8 b : {SDL_BUTTON_LEFT, SDL_BUTTON_MIDDLE, SDL_BUTTON_RIGHT, SDL_BUTTON_X1, SDL_BUTTON_X2}) {
        const KeyBinding mouse = {SDL_SCANCODE_UNKNOWN, b};
        KeyBinding back;
        ASSERT_TRUE(keyBindingFromName(keyBindingName(mouse), back));
        EXPECT_TRUE(back == mouse);
    }
    // Starts on Q so that either failure shows: an empty name must not clear it, and "W\0X",
    // passed with its length of 3, must not be cut at the NUL and taken for W.
    KeyBinding unchanged = {SDL_SCANCODE_Q, noMouseButton};
    EXPECT_FALSE(keyBindingFromName("", unchanged));
    EXPECT_FALSE(keyBindingFromName(std::string("W\0X", 3), unchanged));
    EXPECT_EQ(unchanged.key, SDL_SCANCODE_Q);

    for (int c = -1; c < SDL_CONTROLLER_BUTTON_MAX; ++c) {
        const PadControl control = static_cast<PadControl>(c);
        PadControl back = PadControl::leftTrigger;
        ASSERT_TRUE(padControlFromName(padControlName(control), back)) << c;
        EXPECT_EQ(back, control);
    }
    for (PadControl trigger : {PadControl::leftTrigger, PadControl::rightTrigger}) {
        PadControl back = PadControl::none;
        ASSERT_TRUE(padControlFromName(padControlName(trigger), back));
        EXPECT_EQ(back, trigger);
    }
}

TEST(Rebinding, AFreeKeyBindsAKeyInUseSwapsAndAKeptOneIsRefused) {
    struct Case {
        const char* name;
        Action action;
        KeyBinding binding;
        RebindResult result;
        Action other;                 // swapped with, when swapped
        KeyBinding actionHasAfter;    // the action's binding after
        KeyBinding otherHasAfter;     // the other's, when swapped
    };
    const KeyBinding w = {SDL_SCANCODE_W, noMouseButton}, d = {SDL_SCANCODE_D, noMouseButton},
                     right = {SDL_SCANCODE_RIGHT, noMouseButton}, space = {SDL_SCANCODE_SPACE, noMouseButton},
                     escape = {SDL_SCANCODE_ESCAPE, noMouseButton}, pauseKey = {SDL_SCANCODE_PAUSE, noMouseButton},
                     leftButton = {SDL_SCANCODE_UNKNOWN, SDL_BUTTON_LEFT},
                     rightButton = {SDL_SCANCODE_UNKNOWN, SDL_BUTTON_RIGHT}, nothing = {};
    // A swap hands the action's old binding to the one that loses its key: moveRight takes W, so
    // moveUp gets D. The exchange has to be allowed on both sides. Fire may have a key, but taking
    // Space would send the left mouse button to dash, and mouse buttons are for fire only, so the
    // whole request is refused and fire keeps its button.
    const Case cases[] = {
        {"a free key", Action::moveRight, right, RebindResult::bound, Action::moveUp, right, {}},
        {"its own key", Action::moveRight, d, RebindResult::unchanged, Action::moveUp, d, {}},
        {"another action's key: swapped", Action::moveRight, w, RebindResult::swapped, Action::moveUp, w, d},
        {"a key for fire, whose mouse button may not go to dash", Action::fire, space,
         RebindResult::refused, Action::dash, leftButton, {}},
        {"another mouse button for fire", Action::fire, rightButton, RebindResult::bound, Action::moveUp,
         rightButton, {}},
        {"a mouse button for a move", Action::moveUp, rightButton, RebindResult::refused, Action::moveUp, w, {}},
        {"fire's mouse button for dash", Action::dash, leftButton, RebindResult::refused, Action::moveUp, space, {}},
        {"Escape", Action::pause, escape, RebindResult::refused, Action::moveUp, {SDL_SCANCODE_P, noMouseButton}, {}},
        {"the Pause key", Action::dash, pauseKey, RebindResult::refused, Action::moveUp, space, {}},
        {"no key at all", Action::dash, nothing, RebindResult::refused, Action::moveUp, space, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s = defaultSettings();
        const Rebind what = rebind(s, c.action, c.binding);
        EXPECT_EQ(what.result, c.result);
        EXPECT_TRUE(keyOf(s, c.action) == c.actionHasAfter) << keyBindingName(keyOf(s, c.action));
        if (c.result == RebindResult::swapped) {
            EXPECT_EQ(what.other, c.other);
            EXPECT_TRUE(keyOf(s, c.other) == c.otherHasAfter);
        }
        if (c.result == RebindResult::refused) {
            // The whole struct is compared, so a swap given up halfway, with one side already
            // written, would fail here.
            EXPECT_TRUE(s == defaultSettings()) << "a refusal changes nothing";
            EXPECT_STRNE(what.reason, "");
        }
        // Never two actions on one key.
        for (int a = 0; a < actionCount; ++a) {
            for (int b = a + 1; b < actionCount; ++b) {
                if (s.keys[a] == KeyBinding{}) continue;
                EXPECT_FALSE(s.keys[a] == s.keys[b]) << a << " and " << b;
            }
        }
    }
}

TEST(Rebinding, OnThePadAButtonInUseSwapsAndBackOrATriggerForAPressIsRefused) {
    // All the steps work on this one object, so their order counts: the refusal for full screen
    // below depends on dash having taken the left shoulder first.
    Settings s = defaultSettings();
    // Dash onto the left shoulder: rally keeps its trigger and takes A in the shoulder's place.
    Rebind what = rebindPad(s, Action::dash, padButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
    EXPECT_EQ(what.result, RebindResult::swapped);
    EXPECT_EQ(what.other, Action::rally);
    EXPECT_EQ(padBindingName(padOf(s, Action::dash)), "LB");
    EXPECT_EQ(padBindingName(padOf(s, Action::rally)), "A or LT");
    // describeRebind takes the bindings from s, so it has to be called after rebindPad has changed
    // them. The last argument is true for the pad and false for the keyboard.
    EXPECT_EQ(describeRebind(s, Action::dash, what, true), "Dash: LB (Rally now has A or LT)");

    // Full screen has no button: taking dash's would leave dash with none.
    const Settings before = s;
    // The clash is not settled by unbinding the other action, as it is when a file is read; with
    // nothing to give in exchange, the request is refused.
    what = rebindPad(s, Action::fullScreen, padButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
    EXPECT_EQ(what.result, RebindResult::refused);
    EXPECT_TRUE(s == before);
    // A free button it may have.
    EXPECT_EQ(rebindPad(s, Action::fullScreen, padButton(SDL_CONTROLLER_BUTTON_X)).result, RebindResult::bound);
    EXPECT_EQ(rebindPad(s, Action::dash, padButton(SDL_CONTROLLER_BUTTON_BACK)).result, RebindResult::refused);
    EXPECT_EQ(rebindPad(s, Action::dash, PadControl::none).result, RebindResult::refused);
    // A trigger is no press: pause, mute and full screen take buttons only.
    EXPECT_EQ(rebindPad(s, Action::pause, PadControl::rightTrigger).result, RebindResult::refused);
    // One of its own two controls alone.
    EXPECT_EQ(rebindPad(s, Action::fire, PadControl::rightTrigger).result, RebindResult::bound);
    EXPECT_EQ(padBindingName(padOf(s, Action::fire)), "RT");
}

// Covers three outcomes on one Settings: bound names the new key, swapped adds what the other
// action received, and refused names the key that stays and the reason. Right is free, Left Shift
// is rally's so rally gets dash's Space, and Escape leaves pause on P.
TEST(Rebinding, TheLineOnScreenSaysWhatHappened) {
    Settings s = defaultSettings();
    Rebind what = rebind(s, Action::moveRight, {SDL_SCANCODE_RIGHT, noMouseButton});
    EXPECT_EQ(describeRebind(s, Action::moveRight, what, false), "Move right: Right");
    what = rebind(s, Action::dash, {SDL_SCANCODE_LSHIFT, noMouseButton});
    EXPECT_EQ(describeRebind(s, Action::dash, what, false), "Dash: Left Shift (Rally now has Space)");
    what = rebind(s, Action::pause, {SDL_SCANCODE_ESCAPE, noMouseButton});
    EXPECT_EQ(describeRebind(s, Action::pause, what, false), "Pause keeps P: Escape is kept for quitting");
}

}  // namespace

/*
 * Carries out a parsed script one command at a time across game frames. BeginFrame hands the
 * command at next_ to Run, and the Flow it gets back decides whether to move on within the same
 * frame, call the same command again next frame, or end. A command that spans frames sets up
 * holdUntil_, holdFrame_, stage_ or drag_ on its first call and reads them back while resuming_ is
 * true, so that state belongs to the current command alone. Failures leave through Fail, which
 * ends the run, and printed results through Print. Log lines collected since construction answer
 * the commands that look for log text.
 */
#include "app/automation/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "app/automation/ObjectPath.h"
#include "app/automation/ScriptValues.h"
#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonMath.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/TreeDump.h"
#include "platform/input/Input.h"
#include "remote/FirebaseRemoteConfigHandler.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/TextFormat.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace {
// Frame times are floats summed into doubles; a hair of slack keeps "wait 1" at 60 frames.
constexpr double kTimeSlack = 1e-6;

// %g drops trailing zeros, so 5.0 reads "5 s" and 0.25 reads "0.25 s" in timeout messages.
std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g s", s);
    return buf;
}

// Tells a misspelled scene name from a scene that is merely not active yet. Without it, waiting
// for a name that does not exist would run to its timeout.
bool KnownScene(const std::string& name, std::string& error) {
    if (SceneManager::Exists(name)) return true;
    error = "unknown scene '" + name + "'";
    return false;
}
}  // namespace

ScriptRunner::ScriptRunner(Script script, Options options)
    : script_(std::move(script)), options_(std::move(options)) {
    // The sink captures `this`, so it must be removed before the object dies, and the runner must
    // not move in memory. Lines logged before this point are not in log_.
    logSink_ = Debug::AddSink([this](LogLevel, const std::string& line) { log_.push_back(line); });
}

ScriptRunner::~ScriptRunner() {
    Debug::RemoveSink(logSink_);
    // The engine may already be gone when the runner is destroyed, so it is asked for only while
    // it exists.
    if (Engine::Exists()) Engine::Get().RemoveSystem(this);
}

// Runs as many commands as it can in one frame. next_ moves only on Flow::Next, so a held command
// is found again at the same index next frame, and a failed or quitting one is never passed.
void ScriptRunner::BeginFrame() {
    while (!finished_) {
        if (next_ >= script_.commands.size()) {
            // With quitAtEnd off, only the runner stops: finished_ makes later calls do nothing
            // while the engine keeps going.
            if (options_.quitAtEnd)
                Finish(0);
            else
                finished_ = true;
            return;
        }
        const ScriptCommand& c = script_.commands[next_];
        Flow flow = Run(c);
        if (flow == Flow::Hold) {
            // Tells the command on its next call that its setup is done. Without it, `wait 1`
            // would set a new deadline each frame and never end.
            resuming_ = true;
            return;
        }
        // Cleared before next_ moves, so the following command starts with its own setup even when
        // it runs in this same frame.
        resuming_ = false;
        if (flow == Flow::Stop) return;
        ++next_;
    }
}

// Requests the quit rather than exiting on the spot. finished_ is set first, so no further command
// starts, whatever the engine still does in this frame.
void ScriptRunner::Finish(int code) {
    finished_ = true;
    Engine::Get().RequestQuit(code);
}

// Returns Stop so that a command can write `return Fail(...)` and end the script in one step.
ScriptRunner::Flow ScriptRunner::Fail(const ScriptCommand& c, const std::string& message) {
    *options_.err << script_.name << ':' << c.line << ": " << c.source << ": " << message << std::endl;
    Finish(1);
    return Flow::Stop;
}

// `extra` adds keys between "print" and "value", and may be empty. ordered_json keeps insertion
// order, so each line reads line, print, the extra keys, then value.
ScriptRunner::Flow ScriptRunner::Print(const ScriptCommand& c, const char* what, nlohmann::json value,
                                       const std::function<void(nlohmann::ordered_json&)>& extra) {
    // Done before the value is written, so a float field holding 0.1 prints as 0.1 and not as
    // 0.10000000149011612.
    TidyNumbers(value);
    nlohmann::ordered_json line;
    line["line"] = c.line;
    line["print"] = what;
    if (extra) extra(line);
    line["value"] = std::move(value);
    *options_.out << line.dump() << std::endl;
    return Flow::Next;
}

// Searches everything collected so far, since log_ is not emptied between commands. A line logged
// before an `until` on the log began therefore satisfies it at once.
bool ScriptRunner::LogContains(const std::string& text) const {
    for (auto& line : log_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// Shared by the commands that wait for a condition. `holds` is called once per frame and may fill
// `why`, which is used only in the timeout message. The timeout must be the command's last
// argument.
ScriptRunner::Flow ScriptRunner::Until(const ScriptCommand& c,
                                       const std::function<bool(std::string& why)>& holds) {
    const double timeout = c.args.back().number;
    // The deadline is fixed on the first call: a timeout of 5 started at 12 s gives 17 s. Unscaled
    // time keeps it running when the time scale is 0.
    if (!resuming_) holdUntil_ = Time::unscaledTime + timeout;
    std::string why;
    // Tested before the deadline, so the condition gets at least one try even with a timeout of 0,
    // and one that comes true on the last frame still passes.
    if (holds(why)) return Flow::Next;
    if (Time::unscaledTime > holdUntil_ + kTimeSlack)
        return Fail(c, "timed out after " + Seconds(timeout) + (why.empty() ? "" : " (" + why + ")"));
    return Flow::Hold;
}

// Clicks through the current scene's EventSystem. `error` is overwritten with the click's reason
// whatever the outcome, so callers read it only when this returns false.
bool ScriptRunner::ClickWidget(GameObject* go, std::string& error) {
    EventSystem* events = EventSystem::current();
    if (!events) {
        error = "the scene has no EventSystem";
        return false;
    }
    UiClickResult clicked = events->Click(go);
    error = clicked.reason;
    return clicked.clicked;
}

// Takes three frames: click and clear, then send the text, then move on. stage_ counts the calls
// after the first.
ScriptRunner::Flow ScriptRunner::Type(const ScriptCommand& c) {
    // As a player would: click the field, clear it, type (one frame: text typed in the
    // frame a field takes focus is not for it), press Return, and go on once it is read.
    const auto& a = c.args;
    if (!resuming_) {
        std::string error;
        GameObject* go = FindByPath(a[0].text, error);
        if (!go) return Fail(c, error);
        InputField* field = go->GetComponent<InputField>();
        if (!field) return Fail(c, "'" + go->name + "' has no InputField");
        if (field->readOnly) return Fail(c, "'" + go->name + "' is read-only");
        if (!ClickWidget(go, error)) return Fail(c, error);
        if (!field->text().empty()) field->SetText("");
        // Reset here because stage_ still holds the count left by an earlier type command.
        stage_ = 0;
        return Flow::Hold;
    }
    if (stage_++ == 0) {
        // The newline stands for the Return key, so the script's text needs none of its own.
        Input::TypeText(a[1].text + "\n");
        return Flow::Hold;
    }
    return Flow::Next;
}

// The first call checks the widget and presses, later calls move the pointer, and the call that
// reaches the end releases. One more call then returns Next.
ScriptRunner::Flow ScriptRunner::Drag(const ScriptCommand& c) {
    // Through the real mouse: press at the widget's centre, move a little each frame,
    // release at the end, and go on once the release has been seen.
    const auto& a = c.args;
    if (!resuming_) {
        std::string error;
        GameObject* go = FindByPath(a[0].text, error);
        if (!go) return Fail(c, error);
        const std::string name = "'" + go->name + "'";
        if (!go->activeInHierarchy()) return Fail(c, name + " is inactive");
        const RectTransform* rt = go->GetComponent<RectTransform>();
        if (!rt) return Fail(c, name + " is not a UI object");
        // The Selectable may sit on a parent, as when the path names a graphic inside a control. A
        // widget with no Selectable above it can still be dragged.
        if (const Selectable* s = go->GetComponentInParent<Selectable>(); s && !s->IsInteractable())
            return Fail(c, name + " is not interactable");
        // Clears `released` from an earlier drag, which would otherwise end this one on its second
        // frame with the button still down.
        drag_ = {};
        drag_.from = rt->ScreenRect().center();
        // The press lands on whatever is topmost at that point, so the hit must be the widget or
        // something inside it. Otherwise the drag would act on the object covering it.
        GameObject* top = EventSystem::RaycastAt(drag_.from);
        if (!top) return Fail(c, name + " is blocked: nothing to hit at its centre");
        if (top != go && !top->transform()->IsChildOf(go->transform()))
            return Fail(c, name + " is blocked by '" + top->name + "'");
        drag_.by = Vector2(static_cast<float>(a[1].number), static_cast<float>(a[2].number));
        // The duration is optional and is a quarter of a second when left out.
        drag_.seconds = a.size() > 3 ? a[3].number : 0.25;
        drag_.start = Time::unscaledTime;
        Input::SetMousePosition(drag_.from);
        Input::SetMouseButton(0, true);
        return Flow::Hold;
    }
    if (drag_.released) return Flow::Next;
    // Progress comes from the elapsed time and not from summed steps, so uneven frames add no
    // drift: 0.125 s into a 0.25 s drag gives t = 0.5, half of `by`. A duration of 0 goes straight
    // to the end and avoids dividing by zero.
    double t = drag_.seconds > 0 ? (Time::unscaledTime - drag_.start) / drag_.seconds : 1;
    // Capped at 1, so a long frame cannot carry the pointer past from + by.
    t = std::min(t + kTimeSlack, 1.0);
    Input::SetMousePosition(drag_.from + drag_.by * static_cast<float>(t));
    if (t >= 1) {
        Input::SetMouseButton(0, false);
        drag_.released = true;
    }
    return Flow::Hold;
}

// Performs one command, or one frame's share of it. Arguments are read by position without
// checking the count, so the parsed command must carry what its op needs. `a` and `c` refer into
// script_, which must not change while a command runs.
ScriptRunner::Flow ScriptRunner::Run(const ScriptCommand& c) {
    const auto& a = c.args;
    std::string error;

    switch (c.op) {
        case ScriptOp::Wait:
            // A wait of 1 started at 3 s ends on the first frame at or after 4 s, less the slack,
            // so a frame at 3.9999995 s counts.
            if (!resuming_) holdUntil_ = Time::unscaledTime + a[0].number;
            return Time::unscaledTime + kTimeSlack >= holdUntil_ ? Flow::Next : Flow::Hold;

        case ScriptOp::Frames:
            // `frames 2` started in frame 10 goes on in frame 12, and `frames 0` goes on at once.
            if (!resuming_) holdFrame_ = Time::frameCount + static_cast<int>(a[0].number);
            return Time::frameCount >= holdFrame_ ? Flow::Next : Flow::Hold;

        case ScriptOp::UntilActive:
        case ScriptOp::UntilInactive: {
            const bool wantActive = c.op == ScriptOp::UntilActive;
            return Until(c, [&](std::string& why) {
                // The path is looked up again each frame, so the object may appear during the
                // wait. One that is not found satisfies neither form: waiting for inactive needs
                // an object that exists.
                GameObject* go = FindByPath(a[0].text, why);
                if (!go) return false;
                if (go->activeInHierarchy() == wantActive) return true;
                why = a[0].text + (wantActive ? " is inactive" : " is active");
                return false;
            });
        }

        case ScriptOp::UntilScene:
            if (!KnownScene(a[0].text, error)) return Fail(c, error);
            return Until(c, [&](std::string& why) {
                why = "the scene is " + SceneManager::GetActiveScene().name();
                return SceneManager::GetActiveScene().name() == a[0].text;
            });

        case ScriptOp::UntilText:
            return Until(c, [&](std::string& why) {
                GameObject* go = FindByPath(a[0].text, why);
                std::string text;
                if (!go || !ReadText(go, text, why)) return false;
                why = "the text is \"" + text + "\"";
                return TextMatches(text, a[1].text);
            });

        case ScriptOp::UntilLog:
            // Leaves the reason empty, so the timeout message has no bracketed part.
            return Until(c, [&](std::string&) { return LogContains(a[0].text); });

        case ScriptOp::ExpectActive:
        case ScriptOp::ExpectInactive: {
            GameObject* go = FindByPath(a[0].text, error);
            if (!go) return Fail(c, error);
            const bool wantActive = c.op == ScriptOp::ExpectActive;
            if (go->activeInHierarchy() == wantActive) return Flow::Next;
            // Points at a parent when the object's own flag is on, since switching on the object
            // itself would change nothing then.
            std::string state =
                wantActive ? (go->activeSelf() ? "inactive (a parent is inactive)" : "inactive") : "active";
            return Fail(c, "failed: " + PathOf(go) + " is " + state);
        }

        case ScriptOp::ExpectText: {
            GameObject* go = FindByPath(a[0].text, error);
            std::string text;
            if (!go || !ReadText(go, text, error)) return Fail(c, error);
            return TextMatches(text, a[1].text) ? Flow::Next
                                                : Fail(c, "failed: the text is \"" + text + "\"");
        }

        case ScriptOp::SetRemote: {
            // An in-app default, as if the game shipped with it: a number, true/false, or text.
            const std::string& v = a[1].text;
            char* end = nullptr;
            const double number = std::strtod(v.c_str(), &end);
            // Starts as text and is replaced only if the whole string is a number or a boolean
            // word: "12" becomes a number, while "12abc" stays text because strtod stops at the
            // "a".
            ConfigDefault value = v;
            // The empty check matters because strtod on "" also leaves `end` at the terminator,
            // which would pass for a number.
            if (!v.empty() && *end == '\0') value = number;
            else if (v == "true" || v == "false") value = v == "true";
            FirebaseRemoteConfigHandler::SetLocalDefault(a[0].text, value);
            return Flow::Next;
        }
        case ScriptOp::Call: {
            GameObject* go = FindByPath(a[0].text, error);
            if (!go) return Fail(c, error);
            const std::string& what = a[1].text;
            // Splits at the first dot, so anything after it, further dots included, is the
            // operation name.
            const size_t dot = what.find('.');
            Component* component = go->GetComponentByTypeName(what.substr(0, dot));
            if (!component) return Fail(c, "failed: '" + go->name + "' has no " + what.substr(0, dot));
            if (!component->CallOperation(what.substr(dot + 1)))
                return Fail(c, "failed: " + what.substr(0, dot) + " has no operation '" + what.substr(dot + 1) + "'");
            return Flow::Next;
        }
        case ScriptOp::ClockAdvance:
            GameClock::Advance(TimeSpan::FromSeconds(a[0].number));
            Debug::Log("Clock moved to " + DateTime::UtcNow().ToString());
            return Flow::Next;
        case ScriptOp::ClockSet:
            GameClock::Set(*DateTime::Parse(a[0].text));
            Debug::Log("Clock moved to " + DateTime::UtcNow().ToString());
            return Flow::Next;
        case ScriptOp::SetPref: {
            // A whole number is stored as an int, another number as a float, anything else as text.
            const std::string& v = a[1].text;
            // Each parse counts only if it uses up the whole string. "12" is an int; "1.5" and
            // "1e3" stop strtol early and become floats; "12abc" fails both and is stored as text.
            char* end = nullptr;
            long asInt = std::strtol(v.c_str(), &end, 10);
            if (!v.empty() && *end == '\0') {
                PlayerPrefs::SetInt(a[0].text, static_cast<int32_t>(asInt));
                return Flow::Next;
            }
            double asFloat = std::strtod(v.c_str(), &end);
            if (!v.empty() && *end == '\0') PlayerPrefs::SetFloat(a[0].text, static_cast<float>(asFloat));
            else PlayerPrefs::SetString(a[0].text, v);
            return Flow::Next;
        }
        case ScriptOp::SetField: {
            GameObject* go = FindByPath(a[0].text, error);
            if (!go || !WriteField(go, a[1].text, a[2].text, error)) return Fail(c, error);
            return Flow::Next;
        }

        case ScriptOp::ExpectPref:
            error = ComparePref(a[0].text, a[1].text);
            return error.empty() ? Flow::Next : Fail(c, "failed: " + error);

        case ScriptOp::ExpectScene: {
            if (!KnownScene(a[0].text, error)) return Fail(c, error);
            const std::string& now = SceneManager::GetActiveScene().name();
            return now == a[0].text ? Flow::Next : Fail(c, "failed: the scene is " + now);
        }

        case ScriptOp::ExpectLog:
            return LogContains(a[0].text) ? Flow::Next : Fail(c, "failed: no log line contains that text");

        // Counts matches that are active in the hierarchy, so an expected 0 passes both when
        // nothing matches and when every match is inactive.
        case ScriptOp::ExpectCount: {
            int active = 0;
            for (GameObject* go : FindAllByPath(a[0].text))
                if (go->activeInHierarchy()) ++active;
            if (active == static_cast<int>(a[1].number)) return Flow::Next;
            return Fail(c, "failed: " + std::to_string(active) + " active objects match");
        }

        case ScriptOp::ExpectField: {
            GameObject* go = FindByPath(a[0].text, error);
            nlohmann::json value;
            if (!go || !ReadField(go, a[1].text, value, error)) return Fail(c, error);
            // Tidied before comparing so that a failure message shows the short form of the
            // number.
            TidyNumbers(value);
            error = CompareValue(value, a[2].text);
            return error.empty() ? Flow::Next : Fail(c, "failed: " + a[1].text + " " + error);
        }

        case ScriptOp::PrintPref: {
            PrefReading r = ReadPref(a[0].text);
            return Print(c, "pref", r.value, [&](nlohmann::ordered_json& j) {
                j["key"] = a[0].text;
                j["kind"] = r.kind;
            });
        }

        case ScriptOp::PrintScene:
            return Print(c, "scene", SceneManager::GetActiveScene().name());

        case ScriptOp::ExpectTimeScale:
            // The time scale is compared with a small tolerance because a float such as 0.1 is not
            // equal to the double parsed from the script.
            if (std::fabs(Time::timeScale - a[0].number) <= 1e-6) return Flow::Next;
            return Fail(c, "failed: the time scale is " + FormatFloat(Time::timeScale));

        case ScriptOp::PrintTimeScale:
            return Print(c, "timescale", Time::timeScale);

        case ScriptOp::PrintActive:
        case ScriptOp::PrintPosition:
        case ScriptOp::PrintRotation: {
            GameObject* go = FindByPath(a[0].text, error);
            if (!go) return Fail(c, error);
            auto path = [&](nlohmann::ordered_json& j) { j["path"] = PathOf(go); };
            if (c.op == ScriptOp::PrintPosition)
                return Print(c, "position", go->transform()->position(), path);
            if (c.op == ScriptOp::PrintRotation)
                return Print(c, "rotation", go->transform()->eulerAngles(), path);
            // Reports the state in the hierarchy as the value and the object's own flag beside it,
            // so a parent that is switched off shows up as false with activeSelf true.
            return Print(c, "active", go->activeInHierarchy(), [&](nlohmann::ordered_json& j) {
                path(j);
                j["activeSelf"] = go->activeSelf();
            });
        }

        case ScriptOp::PrintText: {
            GameObject* go = FindByPath(a[0].text, error);
            std::string text;
            if (!go || !ReadText(go, text, error)) return Fail(c, error);
            return Print(c, "text", text, [&](nlohmann::ordered_json& j) { j["path"] = PathOf(go); });
        }

        case ScriptOp::PrintField: {
            GameObject* go = FindByPath(a[0].text, error);
            nlohmann::json value;
            if (!go || !ReadField(go, a[1].text, value, error)) return Fail(c, error);
            return Print(c, "field", std::move(value), [&](nlohmann::ordered_json& j) {
                j["path"] = PathOf(go);
                j["field"] = a[1].text;
            });
        }

        case ScriptOp::DumpTree: {
            nlohmann::json tree = DumpTree();
            TidyNumbers(tree);
            // With no argument the tree is one line on the output stream. With a path it goes to
            // that file, indented, and nothing is printed.
            if (a.empty()) return Print(c, "tree", std::move(tree));
            std::ofstream file(a[0].text, std::ios::out | std::ios::trunc);
            file << tree.dump(2) << '\n';
            // Flushing before the test brings out errors on buffered data. A file that could not
            // be opened fails here too, as the stream is already in a failed state.
            if (!file.flush()) return Fail(c, "cannot write " + a[0].text);
            return Flow::Next;
        }

        case ScriptOp::Screenshot:
            // The picture is this frame's, so the script goes on in the next one.
            if (resuming_) return Flow::Next;
            if (!options_.screenshot) {
                Debug::LogWarning(script_.name + ":" + std::to_string(c.line) +
                                  ": screenshot skipped: a headless run has no picture");
                return Flow::Next;
            }
            if (!options_.screenshot(a[0].text, error)) return Fail(c, error);
            return Flow::Hold;

        case ScriptOp::Quit:
            Finish(a.empty() ? 0 : static_cast<int>(a[0].number));
            return Flow::Stop;

        case ScriptOp::KeyDown:
        case ScriptOp::KeyUp:
            Input::SetKey(KeyCodeFromName(a[0].text), c.op == ScriptOp::KeyDown);
            return Flow::Next;

        case ScriptOp::KeyTap:
            // Input takes one change per key per frame: down this frame, up the next, where
            // the script goes on (so two taps are two presses).
            if (resuming_) return Flow::Next;
            Input::SetKey(KeyCodeFromName(a[0].text), true);
            Input::SetKey(KeyCodeFromName(a[0].text), false);
            return Flow::Hold;

        case ScriptOp::Axis:
            if (a[1].text == "off")
                Input::ClearAxisOverride(a[0].text);
            else
                Input::SetAxisOverride(a[0].text, static_cast<float>(a[1].number));
            return Flow::Next;

        case ScriptOp::Click: {
            GameObject* go = FindByPath(a[0].text, error);
            if (!go || !ClickWidget(go, error)) return Fail(c, error);
            return Flow::Next;
        }

        case ScriptOp::Drag:
            return Drag(c);

        case ScriptOp::Type:
            return Type(c);
    }
    // Each case above returns, so only an op without a case gets here. With no default label, a
    // compiler can warn when a new ScriptOp is not handled.
    return Flow::Next;
}

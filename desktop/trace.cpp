/*
 * Turns the engine's log sinks and its host, sound and store observers into text lines on one
 * stream. The constructor hooks in callbacks that hold this object's address, each of them ends in
 * line(), and the destructor unhooks them before the object goes. With a null stream only the two
 * logs are touched, and both are silenced.
 */
#include "trace.h"

#include <engine/host_vm.h>
#include <engine/log.h>
#include <engine/settings_store.h>
#include <engine/sound.h>

namespace desktop {

Trace::Trace(std::FILE* out) : out_(out) {
    if (!out_) {
        engine::discardDebugLog();
        engine::setSystemLogSink([](int, const std::string&, const std::string&) {});
        return;
    }
    // A line at a time, so a test or a pipe sees each event as it happens.
    std::setvbuf(out_, nullptr, _IOLBF, 0);
    engine::setDebugLogSink([this](const std::string& text) { line("log: " + text); });
    engine::setSystemLogSink([this](int priority, const std::string& tag, const std::string& text) {
        line("syslog: " + std::to_string(priority) + " " + tag + " " + text);
    });
    engine::HostVM::setLookupObserver(
        [this](const std::string& method, const std::string& signature, bool found) {
            // A failed lookup reads "host: missing name signature", a successful one "host: name
            // signature".
            line(std::string("host: ") + (found ? "" : "missing ") + method + " " + signature);
        });
    engine::SoundPlayer::get()->setObserver([this](const engine::SoundCall& call) {
        std::string text = "sound: " + call.operation;
        for (const std::string& argument : call.args) text += " " + argument;
        line(text);
    });
    engine::SettingsStore::get()->setWriteObserver(
        [this](const std::string& key, const std::string& value) { line("store: " + key + " = " + value); });
}

Trace::~Trace() {
    engine::setDebugLogSink(nullptr);
    engine::setSystemLogSink(nullptr);
    engine::HostVM::setLookupObserver(nullptr);
    engine::SoundPlayer::get()->setObserver(nullptr);
    engine::SettingsStore::get()->setWriteObserver(nullptr);
    if (out_)
        std::fflush(out_);
}

void Trace::screenShown(const std::string& name) {
    if (out_)
        line("scene: " + name);
}

// Needs a stream: screenShown() checks out_ first, and the callbacks are hooked up only when it is
// set.
void Trace::line(const std::string& text) {
    std::fputs(text.c_str(), out_);
    std::fputc('\n', out_);
}

}  // namespace desktop

// A component for the platform tests: operations that record their calls.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"

namespace chessroom::platform::testing {

// Records what is done to it, so that tests can check which calls arrived, how often and with
// which values. describe offers its operations and fields by name, which lets a test reach the
// same members through a registry. ping, start and update also write to a journal that several
// probes can share to show the order between them.
class Probe : public ComponentOf<Probe> {
  public:
    static constexpr const char* kTypeName = "Probe";
    std::vector<std::string>* journal = nullptr;  // shared order of events across probes
    std::string tag = "probe";
    int pings = 0;
    int lastInt = 0;
    float lastFloat = 0;
    bool lastBool = false;
    std::string lastString;
    int updates = 0;
    int starts = 0;
    int enables = 0;
    int disables = 0;
    int destroys = 0;
    int score = 7;
    std::string label = "seven";

    // Without a journal this does nothing. Entries look like "probe:start", so probes sharing a
    // journal need different tags to be told apart. The journal belongs to the test and must
    // outlive its use here.
    void note(const std::string& what) {
        if (journal) journal->push_back(tag + ":" + what);
    }
    void ping() {
        ++pings;
        note("ping");
    }
    void setInt(int v) { lastInt = v; }
    void describe(NameRegistry& r) override {
        r.op("ping", this, &Probe::ping);
        r.op("setInt", this, &Probe::setInt);
        r.opFloat("setFloat", [this](float v) { lastFloat = v; });
        r.opBool("setBool", [this](bool v) { lastBool = v; });
        r.opString("setString", [this](const std::string& v) { lastString = v; });
        r.field("score", &score);
        r.field("label", &label);
        // This field has no storage of its own: it is computed at each read, so it gives 14 for
        // the initial score of 7 and follows later changes.
        r.field("double", [this] { return FieldValue{score * 2}; });
    }
    void start() override {
        ++starts;
        note("start");
    }
    void update() override {
        ++updates;
        note("update");
    }
    // This and the two hooks below are counted only and leave no journal entry.
    void onEnable() override { ++enables; }
    void onDisable() override { ++disables; }
    void onDestroy() override { ++destroys; }
};

}  // namespace chessroom::platform::testing

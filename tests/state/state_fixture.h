// Boots the state object in a fresh data folder and reads or writes its save file directly.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/settings.h"
#include "platform/storage.h"
#include "platform/trace.h"
#include "scenes/variables_object.h"
#include "state/variables.h"
#include "support/engine_fixture.h"

namespace state_tests {

class StateFixture : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        EngineFixture::TearDown();
        platform::Settings::resetToDefaults();
    }

    // The state object as a scene would create it, after its first frame.
    Variables& boot() {
        scenes::addVariablesObject(engine);
        step();
        EXPECT_NE(Variables::instance, nullptr);
        return *Variables::instance;
    }

    // Quits the application (everything goes) and launches it again on the same data folder.
    Variables& relaunch() {
        engine.destroyAll();
        step();
        platform::Trace::clearRecorded();
        return boot();
    }

    // The same, on a fresh installation.
    Variables& reinstall() {
        engine.destroyAll();
        step();
        platform::Storage::removeFile(savePath());
        platform::Trace::clearRecorded();
        return boot();
    }

    std::string dataFolder() const { return data.path() + "/data"; }
    std::string savePath() const { return dataFolder() + "/Quillmoorsave.txt"; }
    std::string corruptPath() const { return savePath() + ".corrupt"; }

    void writeSaveText(const std::string& text) {
        ASSERT_TRUE(platform::Storage::createFolder(dataFolder()));
        ASSERT_TRUE(platform::Storage::writeFileAtomic(savePath(), text).ok);
    }
    void writeSave(const nlohmann::json& json) { writeSaveText(json.dump(2)); }

    nlohmann::ordered_json readSave() const {
        const auto text = platform::Storage::readFile(savePath());
        if (!text) return nullptr;
        return nlohmann::ordered_json::parse(*text, nullptr, false);
    }

    static std::vector<std::string> warnings() {
        std::vector<std::string> out;
        for (const auto& e : platform::Trace::recorded("warning")) out.push_back(e.value("text", ""));
        return out;
    }
    static std::size_t saves() { return platform::Trace::recorded("save").size(); }
};

}  // namespace state_tests

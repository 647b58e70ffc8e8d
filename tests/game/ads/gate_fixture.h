// The game's parental gate example (scene examples/gate, the real gate prefab), with
// helpers to tap its buttons as a grown-up would, to read the question, and to fix the
// question to known numbers.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/parental_control.h"
#include "localization/multilanguage_manager.h"
#include "localization/multilanguage_strings.h"
#include "toy/scene/scene_object.h"
#include "toy/testing/harness.h"
#include "toy/ui/canvas.h"
#include "toy/ui/ui_text.h"

namespace gate_test {

using Model::ParentalControl;

class GateTest : public ::testing::Test {
protected:
    toy::testing::Harness h;  // the game's content

    void SetUp() override {
        ASSERT_TRUE(h.loadScene("examples/gate"));
        h.step();
        ASSERT_NE(gatePtr(), nullptr);
        // The gate loads the string tables when it is first switched on; the tests change
        // the language before that.
        Model::MultilanguageStrings::Init();
    }

    ParentalControl* gatePtr() { return h.world().findFirst<ParentalControl>(true); }
    ParentalControl& gate() { return *gatePtr(); }
    // Switched-off objects too: the gate and the corner start off.
    toy::SceneObject& find(const std::string& name) { return h.object(name); }
    bool active(const std::string& name) { return find(name).activeInHierarchy(); }
    std::string text(const std::string& name) { return find(name).getComponent<toy::UiText>()->text(); }

    // Taps a UI element in the middle and lets the frame after it pass.
    void tap(const std::string& name) {
        const toy::Transform& element = find(name).transform();
        h.tap(toy::Canvas::of(element)->screenRect(element).center());
        h.step();
    }
    void tapKey(int digit) { tap("Key" + std::to_string(digit)); }

    // The question as its three labels show it.
    std::vector<std::string> question() {
        std::vector<std::string> shown;
        for (const auto& label : gate().modalLockPassTexts) shown.push_back(label ? label->text() : "<none>");
        return shown;
    }
    // Opens the gate and puts `numbers` first, as if the shuffle had drawn them.
    void openWithQuestion(std::vector<int> numbers) {
        gate().openUnlockPanel();
        for (int n = 0; n < 9; ++n)
            if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) numbers.push_back(n);
        gate().passBlockPanel = numbers;
        gate().updateQuestionBlockModal(gate().passBlockPanel);
    }
    void language(int lang) { Model::MultilanguageManager::instance->get()->changeLanguage(lang); }
};

}  // namespace gate_test

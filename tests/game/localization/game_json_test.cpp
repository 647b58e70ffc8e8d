/*
 * Checks how a JSON table is read into typed elements, and how it behaves when the file or an
 * index is bad. Each test writes its own content folder, starts a harness on it and builds the
 * table, then reads both the returned values and the harness log, since failures are reported as
 * warnings and not thrown.
 */
#include "localization/game_json.h"

#include <gtest/gtest.h>

#include "content_folder.h"
#include "toy/testing/harness.h"

namespace {

struct Animal {
    std::string name;
    int legs = 0;
};
// The WITH_DEFAULT form lets an element omit a key: "bird" has no legs entry and keeps the 0 of a
// default Animal, where the plain form would throw.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Animal, name, legs)

const char* kAnimals = R"({"version": "1.2", "name": "animals",
                           "elements": [{"name": "cat", "legs": 4}, {"name": "bird"}]})";

TEST(GameJSONTest, ReadsATableWithOrWithoutItsJsonEnding) {
    const ContentFolder content(
        std::map<std::string, std::string>{{"Resources/Data/animals.json", kAnimals}});
    toy::testing::Harness h({.contentRoot = content.root()});
    for (const char* path : {"Data/animals.json", "Data/animals"}) {
        const Helpers::GameJSON<Animal> table(path);
        EXPECT_EQ(table.getName(), "animals") << path;
        EXPECT_EQ(table.getVersion(), "1.2") << path;
        ASSERT_EQ(table.getElements().size(), 2u) << path;
        EXPECT_EQ(table.getElement(0).legs, 4) << path;
        EXPECT_EQ(table.getElement(1).name, "bird") << path;
        EXPECT_EQ(table.getElement(1).legs, 0) << path;  // not in the file
        EXPECT_EQ(table.getElement(2).name, "") << path;
        table.print();
    }
    // One warning for each of the two paths, from asking for element 2 of a table that ends at 1.
    EXPECT_EQ(h.log().count("GameJSON \"animals\": there is no element 2", toy::LogLevel::Warning), 2);
    EXPECT_EQ(h.log().count("\"name\": \"cat\"", toy::LogLevel::Info), 2);
}

TEST(GameJSONTest, AMissingOrBrokenTableIsOneLineAndEmpty) {
    struct Case {
        const char* text;  // null: no file
        const char* line;
    };
    // In order: no file, text cut short, "elements" as an object instead of an array, and a root
    // that is an array.
    const Case cases[] = {
        {nullptr, "Data/animals"},
        {"{\"elements\": [", "GameJSON: Data/animals is not valid JSON"},
        {"{\"elements\": {\"name\": \"cat\"}}", "GameJSON: Data/animals: "},
        {"[1, 2]", "GameJSON: Data/animals: "},
    };
    for (const auto& c : cases) {
        std::map<std::string, std::string> files;
        if (c.text) files["Resources/Data/animals.json"] = c.text;
        const ContentFolder content(files);
        toy::testing::Harness h({.contentRoot = content.root()});
        const Helpers::GameJSON<Animal> table("Data/animals.json");
        EXPECT_TRUE(table.getElements().empty()) << c.line;
        // One warning or worse in total, together with one match for the expected line, means that
        // nothing else was reported.
        EXPECT_EQ(h.log().countAtLeast(toy::LogLevel::Warning), 1) << c.line;
        EXPECT_EQ(h.log().count(c.line, toy::LogLevel::Warning), 1) << c.line;
    }
}

}  // namespace

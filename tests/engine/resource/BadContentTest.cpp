/*
 * Writes broken content files into a temporary resource folder and checks the error text that
 * loading them gives. A table drives one parameterised test: each entry is written under the file
 * name of its kind, loaded through the matching call, and its whole error text compared. Further
 * tests use the same folder for a syntax error, a template that contains itself and a binary file
 * that must come back unchanged.
 */
#include <cstdlib>
#include <fstream>

#include "engine/resource/BinaryAsset.h"
#include "engine/resource/Resources.h"
#include "engine/scene/SceneSource.h"
#include "engine/scene/fixtures/ContentTypes.h"
#include "support/EngineTest.h"

using engine::Resources;

namespace {

// Decides both the file name an entry is written under and the call that loads it.
enum class Kind { Template, DataAsset, Scene };

// One row of the table. The pointers refer to string literals, which live as long as the program,
// so rows can be copied freely into test parameters.
struct BadFile {
    // Also becomes the test's name once its spaces are removed, so use letters, digits and spaces,
    // and keep it unique in the table.
    const char* what;
    Kind kind;
    const char* json;
    // Compared in full, so rewording a message in the loader means changing it here too. Objects
    // are named by their path from the root, such as 'Bad/Kid', and list elements by index, such
    // as entries[1].weight for the second entry.
    const char* error;  // the whole expected error text
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of BadFile. Without
// it a failing case would print the raw bytes of the struct.
void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.what;
}

// Each file is written as "Bad.prefab.json", "Bad.asset.json" or "Bad.json".
const BadFile kBadFiles[] = {
    {"unknown component type", Kind::Template,
     R"({"name": "Bad", "components": [{"type": "Tests.Nope"}]})",
     "Bad.prefab.json: object 'Bad', component Tests.Nope: unknown type 'Tests.Nope'"},
    {"unknown field", Kind::Template,
     R"({"name": "Bad", "components": [{"type": "Tests.Probe", "m_nope": 1}]})",
     "Bad.prefab.json: object 'Bad', component Tests.Probe: unknown field 'm_nope' "
     "(Tests.Probe has no such field)"},
    {"wrong type", Kind::Template,
     R"({"name": "Bad", "children": [{"name": "Kid",
         "components": [{"type": "Tests.Probe", "m_count": "three"}]}]})",
     "Bad.prefab.json: object 'Bad/Kid', component Tests.Probe, field m_count: expected an "
     "integer, got \"three\""},
    {"dangling object reference", Kind::Template,
     R"({"name": "Bad", "components": [{"type": "Tests.Probe", "m_target": "Bad/Missing"}]})",
     "Bad.prefab.json: object 'Bad', component Tests.Probe, field m_target: no object "
     "'Bad/Missing' in this file"},
    {"ambiguous object reference", Kind::Template,
     R"({"name": "Bad", "children": [{"name": "Twin"}, {"name": "Twin"}],
         "components": [{"type": "Tests.Probe", "m_target": "Bad/Twin"}]})",
     "Bad.prefab.json: object 'Bad', component Tests.Probe, field m_target: 2 objects are "
     "'Bad/Twin'; the reference is ambiguous"},
    {"component reference to an object without it", Kind::Template,
     R"({"name": "Bad", "children": [{"name": "Empty"}],
         "components": [{"type": "Tests.Probe", "m_partner": "Bad/Empty"}]})",
     "Bad.prefab.json: object 'Bad', component Tests.Probe, field m_partner: 'Bad/Empty' has "
     "no Tests.Probe"},
    {"missing resource", Kind::Template,
     R"({"name": "Bad", "components": [{"type": "Tests.Probe", "m_config": "Configs/Gone"}]})",
     "Bad.prefab.json: object 'Bad', component Tests.Probe, field m_config: no data asset "
     "'Configs/Gone' in the resources"},
    {"resource path leaving the folder", Kind::Template,
     R"({"name": "Bad", "components": [{"type": "Tests.Probe", "m_spawn": "../Secret"}]})",
     "Bad.prefab.json: object 'Bad', component Tests.Probe, field m_spawn: resource path "
     "\"../Secret\" is not allowed"},
    {"call to an unregistered method", Kind::Template,
     R"({"name": "Bad", "components": [{"type": "Tests.PressButton", "m_onClick": [
         {"target": "Bad", "component": "Tests.Probe", "method": "Explode"}]}]})",
     "Bad.prefab.json: object 'Bad', component Tests.PressButton, field m_onClick[0]: "
     "Tests.Probe has no registered method 'Explode'"},
    {"call argument of the wrong type", Kind::Template,
     R"({"name": "Bad", "components": [{"type": "Tests.PressButton", "m_onClick": [
         {"target": "Bad", "component": "Tests.Probe", "method": "Add", "argument": "x"}]}]})",
     "Bad.prefab.json: object 'Bad', component Tests.PressButton, field "
     "m_onClick[0].argument: expected an integer, got \"x\""},
    {"call target without the component", Kind::Template,
     R"({"name": "Bad", "components": [{"type": "Tests.PressButton", "m_onClick": [
         {"target": "Bad", "component": "Tests.Probe", "method": "Press"}]}]})",
     "Bad.prefab.json: object 'Bad', component Tests.PressButton, field m_onClick[0]: 'Bad' "
     "has no Tests.Probe"},
    {"raised call on an event without an argument", Kind::Template,
     R"({"name": "Bad", "components": [{"type": "Tests.Probe"}, {"type": "Tests.PressButton",
         "m_onClick": [{"target": "Bad", "component": "Tests.Probe", "method": "Press",
                        "raised": true}]}]})",
     "Bad.prefab.json: object 'Bad', component Tests.PressButton, field m_onClick[0]: this "
     "event raises no single argument to hand on"},
    {"raised mark that is not a bool", Kind::Template,
     R"({"name": "Bad", "components": [{"type": "Tests.Probe"}, {"type": "Tests.PressButton",
         "m_onClick": [{"target": "Bad", "component": "Tests.Probe", "method": "Press",
                        "raised": "yes"}]}]})",
     "Bad.prefab.json: object 'Bad', component Tests.PressButton, field m_onClick[0]: "
     "\"raised\" is true or false"},
    {"layer out of range", Kind::Template, R"({"name": "Bad", "layer": 40})",
     "Bad.prefab.json: object 'Bad', field layer: layer 40 is outside 0-31"},
    {"unknown enum name", Kind::Template,
     R"({"name": "Bad", "components": [{"type": "Tests.Probe", "m_pace": "Warp"}]})",
     "Bad.prefab.json: object 'Bad', component Tests.Probe, field m_pace: no value named "
     "\"Warp\""},
    {"unknown object key", Kind::Template, R"({"name": "Bad", "colour": "red"})",
     "Bad.prefab.json: object 'Bad': unknown key 'colour'"},
    {"data asset of an unknown type", Kind::DataAsset, R"({"type": "Tests.Nope"})",
     "Bad.asset.json: unknown type 'Tests.Nope'"},
    {"data asset of a component type", Kind::DataAsset, R"({"type": "Tests.Probe"})",
     "Bad.asset.json: 'Tests.Probe' is not a data asset"},
    {"data asset field of the wrong type", Kind::DataAsset,
     R"({"type": "Tests.Config", "entries": [{"scene": "A"}, {"weight": 1.5}]})",
     "Bad.asset.json: field entries[1].weight: expected an integer, got 1.5"},
    {"long text cut inside a character", Kind::DataAsset,
     R"({"type": "Tests.Config", "level": "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaéé"})",
     "Bad.asset.json: field level: expected an integer, got "
     "\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\"..."},
    {"bool for an integer", Kind::DataAsset, R"({"type": "Tests.Config", "level": true})",
     "Bad.asset.json: field level: expected an integer, got true"},
    {"scene with an unknown key", Kind::Scene, R"({"objects": [], "lights": []})",
     "Bad.json: unknown key 'lights'"},
    {"scene reference across roots that is missing", Kind::Scene,
     R"({"objects": [{"name": "A", "components": [{"type": "Tests.Probe", "m_target": "B"}]}]})",
     "Bad.json: object 'A', component Tests.Probe, field m_target: no object 'B' in this file"},
};

// A fresh resource folder per test.
class ContentFolderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The files name types such as Tests.Probe, which must be registered before a load can
        // find them.
        content_fixtures::RegisterContentTypes();
        // mkdtemp needs the six X at the end and overwrites them in place, hence a writable
        // string. Afterwards the same string holds the name of the folder it created.
        std::string folder = (std::filesystem::temp_directory_path() / "content_XXXXXX").string();
        // A fatal check in SetUp returns at once, so the root is not set to a folder that was not
        // made.
        ASSERT_NE(::mkdtemp(folder.data()), nullptr);
        m_root = folder;
        Resources::SetRootFolder(m_root);
    }
    void TearDown() override {
        // The engine shuts down first, while the folder it loads from still exists.
        EngineTest::TearDown();
        std::filesystem::remove_all(m_root);
    }

    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the load that follows.
    void Write(const std::string& name, const char* text) { std::ofstream(m_root / name) << text; }
    // Test bodies are subclasses and cannot reach the private member, so they read the folder
    // through this.
    const std::filesystem::path& Root() const { return m_root; }

    // Writes the entry's JSON and returns the error of loading it. The load calls take the bare
    // name "Bad"; the requested type selects the file, a template reading Bad.prefab.json and a
    // data asset Bad.asset.json. If a load succeeds where it should fail, the comparison with the
    // expected text is what reports it.
    std::string LoadError(const BadFile& file) {
        switch (file.kind) {
            case Kind::Template:
                Write("Bad.prefab.json", file.json);
                return Resources::TryLoad<engine::GameObject>("Bad").ErrorText();
            case Kind::DataAsset:
                Write("Bad.asset.json", file.json);
                return Resources::TryLoad<engine::DataAsset>("Bad").ErrorText();
            case Kind::Scene:
                Write("Bad.json", file.json);
                // Scenes are read straight from the folder by name, not through Resources.
                return engine::ReadSceneFile(m_root, "Bad").ErrorText();
        }
        // Reached just for a value outside the enum; the cases above all return.
        return {};
    }

private:
    std::filesystem::path m_root;
};

// The fixture already derives from testing::Test, so the parameter comes in through the interface
// class; TestWithParam would add a second Test base.
class BadContentTest : public ContentFolderTest, public testing::WithParamInterface<BadFile> {};

TEST_P(BadContentTest, FailsWithAnErrorNamingTheFileAndTheField) {
    // In the "wrong type" row the bad value sits on a child, so the text leads from the file to
    // 'Bad/Kid', then Tests.Probe, then m_count. In the row with long text the excerpt stops
    // before the é instead of splitting its bytes.
    EXPECT_EQ(LoadError(GetParam()), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Files, BadContentTest, testing::ValuesIn(kBadFiles),
                         [](const testing::TestParamInfo<BadFile>& info) {
                             std::string name = info.param.what;
                             // GoogleTest does not accept spaces in test names: "wrong type"
                             // becomes "wrongtype". Two descriptions that differ in spacing alone
                             // would clash.
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(ContentFolderTest, SyntaxErrorNamesTheFileAndPosition) {
    // The line break puts the missing value after "layer" on the second line, which the message
    // has to report.
    Write("Broken.prefab.json", "{\"name\": \"Bad\",\n  \"layer\": }");
    const std::string error = Resources::TryLoad<engine::GameObject>("Broken").ErrorText();
    EXPECT_THAT(error, testing::StartsWith("Broken.prefab.json: "));
    EXPECT_THAT(error, testing::HasSubstr("line 2"));
}

TEST_F(ContentFolderTest, TemplateThatIncludesItselfFails) {
    // The child names the very file it stands in, so the loader has to notice the cycle instead of
    // descending without end.
    Write("Loop.prefab.json", R"({"children": [{"template": "Loop"}]})");
    EXPECT_THAT(Resources::TryLoad<engine::GameObject>("Loop").ErrorText(),
                testing::HasSubstr("template 'Loop' includes itself"));
}

TEST_F(ContentFolderTest, BinaryResourcesKeepEveryByte) {
    // The length is given because the data contains zero bytes; built from the pointer alone, the
    // string would end after the first byte.
    const std::string bytes("\x04\x00\x00\x00\x1f\x8b\xff\n", 8);
    // Binary mode keeps the final line feed from being translated on platforms that do so in text
    // mode.
    std::ofstream(Root() / "Blob.bytes", std::ios::binary) << bytes;
    const auto blob = Resources::Load<engine::BinaryAsset>("Blob");
    ASSERT_NE(blob, nullptr);
    EXPECT_EQ(engine::ToText(blob->GetBytes()), bytes);
    EXPECT_FALSE(Resources::TryLoad<engine::BinaryAsset>("Missing").Ok());
}

}  // namespace

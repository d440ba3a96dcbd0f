/*
 * Follows a typed message through its label, one frame at a time. SetText shows the first
 * character at once and the frames add the rest, so a test compares the series of label texts, the
 * callbacks and the sounds played against the number of frames run. The talk sound is installed
 * for the class and not for one writer, which makes it the one piece of state that a test could
 * leave behind.
 */
#include "toolkit/widgets/TextWriter.h"

#include <string>
#include <vector>

#include "WidgetAudio.h"
#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

namespace {

using QvGameplay::TextWriter;

// A stand-in for a sound of the sound list: only its address is handed around.
const char kTalkSound = 0;
const auto* const kTalk = reinterpret_cast<const QvAudio::AudioClipReference*>(&kTalkSound);

// Frames of 0.1 s; a writer on a label, typing one character per frame.
class TextWriterTest : public testing_support::EngineTest {
protected:
    TextWriterTest() : EngineTest(0.1) {
        engine::GameObject* object = engine::GameObject::Create("Label");
        label = object->AddComponent<engine::Text>();
        // Gives the writer something to clear, so that the empty label checked in the first test
        // proves it did so.
        label->SetText("placeholder");
        writer = object->AddComponent<TextWriter>();
        Frames(1);
    }
    // The installed talk sound outlives the writer; an empty one keeps it out of later tests.
    ~TextWriterTest() override { TextWriter::InstallTalkSound({}); }

    // The label after SetText and after each frame, while it changes.
    std::vector<std::string> Steps(int frames) {
        // Taken before any frame, since SetText has already typed the first character. Texts that
        // stay the same are dropped, leaving one entry for each change.
        std::vector<std::string> steps{label->GetText()};
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (label->GetText() != steps.back()) {
                steps.push_back(label->GetText());
            }
        }
        return steps;
    }

    engine::Text* label;
    TextWriter* writer;
};

TEST_F(TextWriterTest, TypesOneCharacterPerStepAndAOneLetterTaggedRunWhole) {
    EXPECT_EQ(label->GetText(), "") << "cleared when created";
    struct Case {
        bool rich;
        std::string message;
        std::vector<std::string> steps;
    };
    // With rich text on, a one-letter tag that is closed appears together with its content in one
    // step, while an unclosed tag is typed out like plain text. With rich text off, tags are
    // always typed out. The last case shows that a character of two bytes in UTF-8 is never cut in
    // half.
    const Case cases[] = {
        {true, "a<b>bc</b>d", {"a", "a<b>bc</b>", "a<b>bc</b>d"}},
        {true, "<i>x</i>", {"<i>x</i>"}},
        {true, "a<b>b", {"a", "a<", "a<b", "a<b>", "a<b>b"}},
        {true,
         "<color=#ff0000>",
         {"<", "<c", "<co", "<col", "<colo", "<color", "<color=", "<color=#", "<color=#f",
          "<color=#ff", "<color=#ff0", "<color=#ff00", "<color=#ff000", "<color=#ff0000",
          "<color=#ff0000>"}},
        {false, "<b>x</b>", {"<", "<b", "<b>", "<b>x", "<b>x<", "<b>x</", "<b>x</b", "<b>x</b>"}},
        {true, "é!", {"é", "é!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        label->SetRichText(c.rich);
        int called = 0;
        writer->SetText(c.message, 0.1f, [&called] { ++called; });
        // The longest message has 15 characters, one typed by SetText and 14 by frames, so 20
        // frames also leave room for the callback.
        EXPECT_EQ(Steps(20), c.steps);
        EXPECT_EQ(called, 1);
    }
}

TEST_F(TextWriterTest, ARestartedTextDropsTheFirstCallbackAndFinishShowsAllWithoutOne) {
    std::vector<std::string> called;
    writer->SetText("first message", 0.1f, [&called] { called.push_back("first"); });
    Frames(3);
    // Restarting shows the first letter of the new text at once, and the callback of the
    // interrupted message must never run.
    writer->SetText("second", 0.1f, [&called] { called.push_back("second"); });
    EXPECT_EQ(label->GetText(), "s");
    Frames(20);
    EXPECT_EQ(label->GetText(), "second");
    EXPECT_EQ(called, std::vector<std::string>{"second"});

    writer->SetText("third", 0.1f, [&called] { called.push_back("third"); });
    // Shows the whole text within the call and drops the callback, so ten more frames add nothing
    // to the list.
    writer->FinishMessage();
    EXPECT_EQ(label->GetText(), "third");
    Frames(10);
    EXPECT_EQ(called, std::vector<std::string>{"second"});
    writer->ClearMessage();
    EXPECT_EQ(label->GetText(), "");
}

TEST_F(TextWriterTest, TypingEndsWithoutItsCallbackWhenTheLabelIsDestroyed) {
    engine::ScopedLogCapture log;
    int called = 0;
    writer->SetText("gone soon", 0.1f, [&called] { ++called; });
    Frames(2);
    engine::DestroyImmediate(label);
    // Enough frames to have typed all nine characters. A single warning shows that typing stopped
    // instead of failing again at each step.
    Frames(12);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(TextWriterTest, TheTalkSoundPlaysOnTheEffectsChannelEverySecondCharacter) {
    toolkit_test::ScopedWidgetAudio sound;
    TextWriter::InstallTalkSound([] { return kTalk; });
    writer->SetText("abcdefg", 0.1f);
    std::vector<std::size_t> soundsPerCharacter{sound.audio->played.size()};
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        soundsPerCharacter.push_back(sound.audio->played.size());
    }
    // Entry 0 is the first character, typed by SetText without a sound. The 2nd, 4th and 6th
    // characters each add one.
    EXPECT_EQ(soundsPerCharacter, (std::vector<std::size_t>{0, 1, 1, 2, 2, 3, 3}));
    for (const auto& played : sound.audio->played) {
        EXPECT_EQ(played.clip, kTalk);
        EXPECT_EQ(played.channel, 2);
    }
}

}  // namespace

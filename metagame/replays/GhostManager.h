#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/utils/MonoSingleton.h"
#include "engine/math/Vector.h"
#include "engine/reflect/TypeBuilder.h"
#include "metagame/replays/GhostData.h"

namespace QvGameplay::Replays {

// How a level's recordings are ordered once loaded.
enum class CompareType { TIME = 0, FRAMES = 1, RANDOM = 2 };

// Records a run as frames at m_frameRate (on the time since the level was loaded) and saves it
// under the data folder as "Resources/GhostData/Track_l<id>_g<n>.bytes"; loads the recordings a
// level ships with from the resources "GhostData/Track_l<id>_g<n>", numbered from 0 without
// gaps. Recording calls outside a recording are ignored. Main thread.
class GhostManager final : public QvCore::Utils::MonoSingleton<GhostManager> {
    ENGINE_COMPONENT(GhostManager, "QvGameplay.GhostManager")
public:
    static constexpr std::string_view STORE_PATH = "GhostData/";
    static constexpr std::string_view FILE_EXTENSION = ".bytes";
    // Under the data folder.
    static constexpr std::string_view SAVE_FOLDER = "Resources/GhostData/";

    GhostManager() = default;
    GhostManager(const GhostManager& other);
    static void Reflect(engine::TypeBuilder<GhostManager>& t);

    // Starts a recording with its first frame; refused (logged) when m_frameRate <= 0.
    void StartRecording(const engine::Vector3& pos, const engine::Quaternion& rot);
    // Called every frame: writes at most one frame once the next one is due.
    void Record(const engine::Vector3& pos, const engine::Quaternion& targetRotation);
    // Event n goes into the next frame as bit n mod 32 (negative n folded into 0..31).
    void RecordEvent(int recordedEvent);
    void AddMetadata(int key, const engine::Vector3& value);
    void AddMetadata(int key, float value);
    void AddMetadata(int key, int value);
    // The start time stays: after a resume, frames are written on each call until due again.
    void PauseRecording();
    void ResumeRecording();
    // Ends the recording and saves it under NextFileName(id).
    void FinishRecording(int id);
    bool IsRecording() const { return m_record; }

    // The first number n from 0 for which neither a shipped nor a saved recording exists.
    int FileCount(int id) const;
    std::string NextFileName(int id) const;
    static std::string GhostFileName(int id, int ghostNum);
    // Whether the resources hold the recording.
    static bool GhostFileExists(int id, int ghostNum);

    // Loads the level's recordings (numbers 0, 1 ... up to the first missing one), ordered by
    // compareType; answers how many loaded. Ones that do not parse are logged and skipped.
    int BuildFileNamesForLevel(int levelID, CompareType compareType);
    int GetNumLoadedRecordings() const { return static_cast<int>(m_loadedGhostFiles.size()); }
    // The resource "GhostData/" + fileName; none (logged) when missing or unreadable.
    static std::optional<GhostData> LoadGhostData(std::string_view fileName);
    // None for an index outside the loaded list.
    const GhostData* GetGhostData(int index) const;
    std::optional<GhostData> GetAndRemoveGhostData(int index);

    // The instance's m_useRubberBandingOnPlay; false without an instance.
    static bool RubberBandingOnPlay();

    float m_frameRate = 30.0f;
    bool m_useRubberBandingOnPlay = false;

private:
    void WriteFrame(const engine::Vector3& pos, const engine::Quaternion& rot);
    bool Save(const GhostData& data) const;
    static double Now();

    bool m_record = false;
    bool m_paused = false;
    std::vector<int> m_pendingEvents;
    std::vector<Metadata> m_pendingMetadata;
    std::vector<Frame> m_ghostDataList;
    double m_nextFrameTime = 0.0;
    double m_frameDuration = 0.0;
    double m_finishingTime = -1.0;
    double m_recordingStartTime = 0.0;
    std::vector<GhostData> m_loadedGhostFiles;
};

}  // namespace QvGameplay::Replays

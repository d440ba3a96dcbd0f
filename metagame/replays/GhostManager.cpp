/*
 * Records runs as evenly timed frames, saves them as JSON files, and loads packaged recordings for
 * playback. Events and metadata wait in pending lists until the next frame takes them;
 * StartRecording opens a run, Record is called repeatedly to sample it, and FinishRecording hands
 * the frames to a new file. Loading is separate: BuildFileNamesForLevel fills the list of loaded
 * recordings that the index-based getters read. Saved files go to the data folder, while loading
 * reads resources only.
 */
#include "metagame/replays/GhostManager.h"

#include <algorithm>

#include "core/utils/ListExtensions.h"
#include "engine/log/Log.h"
#include "engine/resource/Resources.h"
#include "engine/resource/TextAsset.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/time/Time.h"

namespace QvGameplay::Replays {
namespace {

std::uint32_t EncodeEvents(const std::vector<int>& events) {
    std::uint32_t bits = 0;
    for (const int event : events) {
        // The remainder keeps the sign of the event in C++, so 32 is added and the remainder taken
        // again to land in 0 to 31. Event 33 gives bit 1 and event -1 gives bit 31; events 32
        // apart share a bit.
        const int bit = ((event % 32) + 32) % 32;
        bits |= std::uint32_t{1} << bit;
    }
    return bits;
}

std::filesystem::path SavedFile(std::string_view fileName) {
    return engine::Paths::DataFolder() / GhostManager::SAVE_FOLDER /
           (std::string(fileName) + std::string(GhostManager::FILE_EXTENSION));
}

std::string ResourcePath(std::string_view fileName) {
    // Unlike SavedFile, this adds no file extension to the name.
    return std::string(GhostManager::STORE_PATH) + std::string(fileName);
}

}  // namespace

// Only the two settings are copied; a copy starts without the other's recording in progress or
// loaded recordings.
GhostManager::GhostManager(const GhostManager& other)
    : MonoSingleton(other),
      m_frameRate(other.m_frameRate),
      m_useRubberBandingOnPlay(other.m_useRubberBandingOnPlay) {}

void GhostManager::Reflect(engine::TypeBuilder<GhostManager>& t) {
    t.Field("m_frameRate", &GhostManager::m_frameRate)
        .Field("m_useRubberBandingOnPlay", &GhostManager::m_useRubberBandingOnPlay);
}

double GhostManager::Now() {
    return engine::Time::TimeSinceLevelLoad();
}

void GhostManager::StartRecording(const engine::Vector3& pos, const engine::Quaternion& rot) {
    // Written as a negation so that NaN is refused along with zero and negative rates. It comes
    // before any state is touched, so a refused start leaves a running recording alone.
    if (!(m_frameRate > 0.0f)) {
        engine::Log::Error("GhostManager: cannot record at a frame rate of " +
                           std::to_string(m_frameRate));
        return;
    }
    m_ghostDataList.clear();
    m_pendingEvents.clear();
    m_pendingMetadata.clear();
    m_frameDuration = 1.0 / m_frameRate;
    m_recordingStartTime = Now();
    m_finishingTime = -1.0;
    m_paused = false;
    // The starting pose becomes frame 0 at time 0. The pending lists were just emptied, so this
    // frame carries no events or metadata.
    WriteFrame(pos, rot);
    m_record = true;
    m_nextFrameTime = m_frameDuration;
}

void GhostManager::Record(const engine::Vector3& pos, const engine::Quaternion& targetRotation) {
    if (!m_record || m_paused) {
        return;
    }
    // Writes at most one frame per call. The clock keeps running during a pause, so after a long
    // gap successive calls each write a frame until the due time has caught up.
    if (Now() - m_recordingStartTime > m_nextFrameTime) {
        WriteFrame(pos, targetRotation);
        // Advances from the due time, not from the current time, so late calls do not shift the
        // rhythm: at 10 frames per second, a frame due at 0.1 s but written at 0.13 s is followed
        // by one due at 0.2 s.
        m_nextFrameTime += m_frameDuration;
    }
}

void GhostManager::WriteFrame(const engine::Vector3& pos, const engine::Quaternion& rot) {
    Frame frame;
    frame.position = pos;
    frame.rotation = rot;
    frame.events.bits = EncodeEvents(m_pendingEvents);
    frame.metadata = std::move(m_pendingMetadata);
    m_pendingEvents.clear();
    // A moved-from vector has no guaranteed content, so it is cleared to start the next frame's
    // data empty.
    m_pendingMetadata.clear();
    m_ghostDataList.push_back(std::move(frame));
}

void GhostManager::RecordEvent(int recordedEvent) {
    if (m_record) {
        // Accepted during a pause as well; the event then goes into the first frame written after
        // it. The same event raised twice before a frame still sets one bit.
        m_pendingEvents.push_back(recordedEvent);
    }
}

void GhostManager::AddMetadata(int key, const engine::Vector3& value) {
    if (m_record) {
        m_pendingMetadata.emplace_back(key, value);
    }
}

void GhostManager::AddMetadata(int key, float value) {
    if (m_record) {
        m_pendingMetadata.emplace_back(key, value);
    }
}

void GhostManager::AddMetadata(int key, int value) {
    if (m_record) {
        m_pendingMetadata.emplace_back(key, value);
    }
}

void GhostManager::PauseRecording() {
    if (m_record) {
        m_paused = true;
    }
}

void GhostManager::ResumeRecording() {
    if (m_record) {
        m_paused = false;
    }
}

void GhostManager::FinishRecording(int id) {
    if (!m_record) {
        return;
    }
    m_finishingTime = Now() - m_recordingStartTime;
    GhostData data;
    data.m_fileName = NextFileName(id);
    data.m_recordingTime = static_cast<float>(m_finishingTime);
    // Stored with the run because the frames themselves carry no timestamps.
    data.m_frameRate = m_frameRate;
    data.m_frames = std::move(m_ghostDataList);
    m_ghostDataList.clear();
    // The recording is closed before the save, so a failed write still leaves the manager ready
    // for the next StartRecording.
    m_record = false;
    m_paused = false;
    Save(data);
}

bool GhostManager::Save(const GhostData& data) const {
    const std::filesystem::path file = SavedFile(data.m_fileName);
    engine::Log::Info("GhostManager: saving " + file.string());
    // The folder has to exist before the file can be written into it.
    if (!engine::Files::CreateDirectory(file.parent_path())) {
        engine::Log::Error("Could not create the folder " + file.parent_path().string() +
                           "\n Cannot create file.");
        return false;
    }
    if (!engine::Files::WriteText(file, WriteGhostData(data))) {
        engine::Log::Error("Could not write " + file.string() + "\n Cannot write to file.");
        return false;
    }
    return true;
}

int GhostManager::FileCount(int id) const {
    int number = 0;
    // Finds the first number free among both packaged and saved recordings, so a new file does not
    // replace either kind. It stops at the first gap: with 0, 1 and 3 taken, the answer is 2.
    while (GhostFileExists(id, number) ||
           engine::Files::FileExists(SavedFile(GhostFileName(id, number)))) {
        ++number;
    }
    return number;
}

std::string GhostManager::NextFileName(int id) const {
    return GhostFileName(id, FileCount(id));
}

std::string GhostManager::GhostFileName(int id, int ghostNum) {
    std::string name = "Track_l" + std::to_string(id) + "_g" + std::to_string(ghostNum);
    engine::Log::Info("GhostManager: file name " + name);
    return name;
}

bool GhostManager::GhostFileExists(int id, int ghostNum) {
    const std::string path = ResourcePath(GhostFileName(id, ghostNum));
    engine::Log::Info("GhostManager: probing " + path);
    // Existence is tested by loading the asset, so each probe costs a load attempt.
    return engine::Resources::TryLoad<engine::TextAsset>(path).Ok();
}

int GhostManager::BuildFileNamesForLevel(int levelID, CompareType compareType) {
    m_loadedGhostFiles.clear();
    int count = 0;
    // Counts packaged recordings without a gap from 0; a recording numbered after a missing one is
    // not reached.
    while (GhostFileExists(levelID, count)) {
        ++count;
    }
    for (int number = 0; number < count; ++number) {
        // A recording that does not parse is logged and left out, so fewer may be loaded than were
        // counted.
        if (std::optional<GhostData> data = LoadGhostData(GhostFileName(levelID, number))) {
            m_loadedGhostFiles.push_back(std::move(*data));
        }
    }
    switch (compareType) {
        case CompareType::TIME:
            std::sort(m_loadedGhostFiles.begin(), m_loadedGhostFiles.end(),
                      [](const GhostData& a, const GhostData& b) {
                          // Shortest time first, so index 0 is the fastest run.
                          return a.m_recordingTime < b.m_recordingTime;
                      });
            break;
        case CompareType::FRAMES:
            std::sort(m_loadedGhostFiles.begin(), m_loadedGhostFiles.end(),
                      [](const GhostData& a, const GhostData& b) {
                          // The other way round from the time order: the recording with the most
                          // frames comes first.
                          return a.m_frames.size() > b.m_frames.size();
                      });
            break;
        case CompareType::RANDOM:
            QvCore::Utils::ListExtensions::Shuffle(m_loadedGhostFiles);
            break;
    }
    return GetNumLoadedRecordings();
}

std::optional<GhostData> GhostManager::LoadGhostData(std::string_view fileName) {
    const std::string path = ResourcePath(fileName);
    auto text = engine::Resources::TryLoad<engine::TextAsset>(path);
    if (!text) {
        engine::Log::Error(path + "\n Cannot open file.");
        return std::nullopt;
    }
    engine::Result<GhostData> data = ReadGhostData((*text)->GetText());
    if (!data) {
        engine::Log::Error(path + " does not parse: " + data.ErrorText() + "\n Cannot open file.");
        return std::nullopt;
    }
    return std::move(*data);
}

const GhostData* GhostManager::GetGhostData(int index) const {
    if (!QvCore::Utils::ListExtensions::IsValidIndex(m_loadedGhostFiles, index)) {
        return nullptr;
    }
    // Points into the loaded list, so it must not be kept across a rebuild of that list or a
    // removal from it.
    return &m_loadedGhostFiles[static_cast<std::size_t>(index)];
}

std::optional<GhostData> GhostManager::GetAndRemoveGhostData(int index) {
    if (!QvCore::Utils::ListExtensions::IsValidIndex(m_loadedGhostFiles, index)) {
        return std::nullopt;
    }
    const auto at = m_loadedGhostFiles.begin() + index;
    GhostData data = std::move(*at);
    // Later recordings move down by one: after removing index 1 of three, the former index 2 is
    // found at 1. A caller that removes while looping has to allow for this.
    m_loadedGhostFiles.erase(at);
    return data;
}

bool GhostManager::RubberBandingOnPlay() {
    // Answers false when there is no manager, so callers need no check of their own.
    return Exist() && Instance()->m_useRubberBandingOnPlay;
}

}  // namespace QvGameplay::Replays

#pragma once

#include <functional>
#include <memory>

#include "core/facade/AccessBase.h"
#include "core/gamecore/IProgressManager.h"
#include "core/gamecore/QvLoadManager.h"

namespace QvCore::Facade {

// The progress record behind the facade: answers 0 and false, and does nothing, without one.
class ProgressManagerAccess {
public:
    using RecordFactory = std::function<std::unique_ptr<QvGameCore::Progress::IProgressManager>()>;

    // How the single record is made when the game core registers (none without a factory).
    static void SetRecordFactory(RecordFactory factory);

    explicit ProgressManagerAccess(
        std::unique_ptr<QvGameCore::Progress::IProgressManager> record = nullptr);

    int GetCurrentLevel();
    int GetCurrentStage();
    void StartStage(int stageNumber = -1);
    bool CompleteStage(int levelSize, int score = 0, int stageNumber = -1);
    void FailStage(int score = 0, int stageNumber = -1);
    void OverrideLevel(int level);
    void OverrideStage(int stage);

    bool HasRecord() const { return m_record != nullptr; }

private:
    friend class GameCoreAccess;
    static std::unique_ptr<QvGameCore::Progress::IProgressManager> MakeRecord();

    std::unique_ptr<QvGameCore::Progress::IProgressManager> m_record;
};

// The load manager and the progress record. Registering the game core creates the record.
class GameCoreAccess : public AccessBase {
public:
    GameCoreAccess();
    explicit GameCoreAccess(std::shared_ptr<QvGameCore::LoadGame::QvLoadManager> loadManager);

    ProgressManagerAccess& ProgressManager() { return m_progressManagerAccess; }
    void RegisterObject(const void* objectReference);
    void UnregisterObject(const void* objectReference);

private:
    std::shared_ptr<QvGameCore::LoadGame::QvLoadManager> m_loadManager;
    ProgressManagerAccess m_progressManagerAccess;
};

}  // namespace QvCore::Facade

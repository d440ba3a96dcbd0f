/*
 * Gives access to stage progress and to load-manager registration. A program-wide factory, set
 * through SetRecordFactory, is read once when a GameCoreAccess is built with a load manager, and
 * the record it makes belongs to that object's ProgressManagerAccess. The factory must therefore
 * be installed before that construction; installing it later does not add a record to an existing
 * object.
 */
#include "core/facade/GameCoreAccess.h"

namespace QvCore::Facade {
namespace {

// The static is created on first use, so a factory can be installed even during static
// initialisation of other sources.
ProgressManagerAccess::RecordFactory& InstalledRecordFactory() {
    static ProgressManagerAccess::RecordFactory s_factory;
    return s_factory;
}

}  // namespace

// Replaces the previous factory; records already made are kept. An empty function makes later
// MakeRecord calls return null.
void ProgressManagerAccess::SetRecordFactory(RecordFactory factory) {
    InstalledRecordFactory() = std::move(factory);
}

std::unique_ptr<QvGameCore::Progress::IProgressManager> ProgressManagerAccess::MakeRecord() {
    const RecordFactory& factory = InstalledRecordFactory();
    return factory ? factory() : nullptr;
}

ProgressManagerAccess::ProgressManagerAccess(
    std::unique_ptr<QvGameCore::Progress::IProgressManager> record)
    : m_record(std::move(record)) {}

int ProgressManagerAccess::GetCurrentLevel() {
    return m_record ? m_record->GetCurrentLevel() : 0;
}

int ProgressManagerAccess::GetCurrentStage() {
    return m_record ? m_record->GetCurrentStage() : 0;
}

void ProgressManagerAccess::StartStage(int stageNumber) {
    if (m_record) {
        m_record->StartStage(stageNumber);
    }
}

// False also covers a missing record, so it does not prove that the record refused the stage.
bool ProgressManagerAccess::CompleteStage(int levelSize, int score, int stageNumber) {
    return m_record && m_record->CompleteStage(levelSize, score, stageNumber);
}

void ProgressManagerAccess::FailStage(int score, int stageNumber) {
    if (m_record) {
        m_record->FailStage(score, stageNumber);
    }
}

void ProgressManagerAccess::OverrideLevel(int level) {
    if (m_record) {
        m_record->OverrideLevel(level);
    }
}

void ProgressManagerAccess::OverrideStage(int stage) {
    if (m_record) {
        m_record->OverrideStage(stage);
    }
}

GameCoreAccess::GameCoreAccess() : AccessBase("GameCore") {}

GameCoreAccess::GameCoreAccess(std::shared_ptr<QvGameCore::LoadGame::QvLoadManager> loadManager)
    : AccessBase("GameCore"),
      m_loadManager(std::move(loadManager)),
      m_progressManagerAccess(ProgressManagerAccess::MakeRecord()) {}

void GameCoreAccess::RegisterObject(const void* objectReference) {
    if (m_loadManager) {
        m_loadManager->AddObject(objectReference);
    }
}

void GameCoreAccess::UnregisterObject(const void* objectReference) {
    if (m_loadManager) {
        m_loadManager->UnregisterObject(objectReference);
    }
}

}  // namespace QvCore::Facade

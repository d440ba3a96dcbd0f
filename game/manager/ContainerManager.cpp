/*
 * Moves each container between two places: TriggerNextContainer creates it as the active one,
 * ContainerPlaced lists it as used, and MoveContainerBackToActive reverses that.
 * m_currentContainerIndex counts the containers brought in and is also the position in the level's
 * order, which ChooseNextKind arranges before reading it. The set point and lid rest point arrive
 * through the LevelPositions event and the shelf through RegisterShelf. The shelf has to be there
 * before a container is called in, since without one no kind fits.
 */
#include "game/manager/ContainerManager.h"

#include <algorithm>

#include "core/utils/ListExtensions.h"
#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "game/events/GameplayEvents.h"
#include "game/flow/GameManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelPositions.h"

// The level's points, the shelf and the subscription are left out along with the containers, so a
// copy has to receive them for itself.
ContainerManager::ContainerManager(const ContainerManager& other)
    : MonoSingleton(other),
      m_clearVFX(other.m_clearVFX),
      m_clearVFXMovement(other.m_clearVFXMovement),
      m_allContainers(other.m_allContainers),
      m_containerClampX(other.m_containerClampX) {}

void ContainerManager::Reflect(engine::TypeBuilder<ContainerManager>& t) {
    t.Field("m_clearVFX", &ContainerManager::m_clearVFX)
        .Field("m_clearVFXMovement", &ContainerManager::m_clearVFXMovement)
        .Field("m_allContainers", &ContainerManager::m_allContainers)
        .Field("m_containerClampX", &ContainerManager::m_containerClampX);
}

QvCore::Events::Event<const ItemData*, int>& ContainerManager::ItemsReturned() {
    static QvCore::Events::Event<const ItemData*, int> s_itemsReturned;
    return s_itemsReturned;
}

void ContainerManager::OnInstanceAwake() {
    ContainerHost::Register(this);
    ConnectGameFlow();
    QvCore::Events::Event<LevelPositions&>& registered = LevelPositions::Registered();
    // The callback captures this, so OnDestroy resets the subscription first.
    m_levelPositionsSubscription = QvCore::Events::ScopedSubscription(
        registered,
        registered.Subscribe([this](LevelPositions& positions) { OnLevelPositions(positions); }));
}

void ContainerManager::OnDestroy() {
    m_levelPositionsSubscription.Reset();
    // Only the manager that is still the current host clears the host and the hooks, so destroying
    // another instance does not cut off the one in use.
    if (ContainerHost::Current() == this) {
        ContainerHost::Register(nullptr);
        DisconnectGameFlow();
    }
    MonoSingleton::OnDestroy();
}

void ContainerManager::ConnectGameFlow() {
    GameFlowParts& parts = GameManager::Parts();
    // The hooks capture nothing and look the instance up on each call; with no instance they
    // answer false or do nothing.
    parts.triggerNextContainer = [] {
        ContainerManager* manager = ContainerManager::Instance();
        return manager && manager->TriggerNextContainer();
    };
    parts.hasActiveContainer = [] {
        ContainerManager* manager = ContainerManager::Instance();
        return manager && manager->ActiveContainer();
    };
    parts.resetContainers = [] {
        if (ContainerManager* manager = ContainerManager::Instance()) {
            manager->Reset();
        }
    };
}

void ContainerManager::DisconnectGameFlow() {
    GameFlowParts& parts = GameManager::Parts();
    parts.triggerNextContainer = {};
    parts.hasActiveContainer = {};
    parts.resetContainers = {};
}

void ContainerManager::OnLevelPositions(LevelPositions& positions) {
    SetupContainerSetTransform(positions.ContainerSpawnPoint());
    m_lidRestPoint = positions.LidCounterTransform();
}

void ContainerManager::RegisterShelf(Shelf& currentShelf) {
    m_currentShelf = &currentShelf;
}

void ContainerManager::SetupContainerSetTransform(engine::Transform* transform) {
    m_containerSetTransform = transform;
}

// A missing shelf counts as no room, so both the order and the fallback kinds are refused.
bool ContainerManager::Fits(const ContainerData& kind) const {
    const Shelf* shelf = m_currentShelf.Get();
    return shelf && shelf->CanFitContainerOnShelf(kind);
}

bool ContainerManager::TriggerNextContainer() {
    ContainerOrder& order = LevelManager::Instance()->ContainerOrder();
    const auto index = static_cast<std::size_t>(m_currentContainerIndex);
    if (index >= order.size()) {
        return false;
    }
    const std::shared_ptr<ContainerData> kind = ChooseNextKind(order);
    if (!kind) {
        return false;
    }
    Container* container = CreateContainer(kind);
    if (!container) {
        return false;
    }
    // Set before the event below, so a listener that asks for the active container gets this one.
    m_activeContainer = container;
    container->InitializeContainerCounter(kind);
    container->ArriveAt(SetPoint(), {INITIAL_MOVEMENT, 0.0f, 0.0f}, INITIAL_MOVEMENT_DURATION);
    GameplayEvents::ContainerSelected().Raise(*container);
    // The index moves on only once a container exists; a call that fails earlier leaves it in
    // place for the next try.
    ++m_currentContainerIndex;
    return true;
}

std::shared_ptr<ContainerData> ContainerManager::ChooseNextKind(ContainerOrder& order) {
    const auto index = static_cast<std::size_t>(m_currentContainerIndex);
    const FitsShelf fits = [this](const ContainerData& kind) { return Fits(kind); };
    // On success the fitting entry sits at index, so the order has to be read after this call.
    if (BringFittingEntryToIndex(order, index, fits)) {
        return std::dynamic_pointer_cast<ContainerData>(order[index].container.Lock());
    }
    // A fallback uses up a place in the order too: with 5 entries, 5 containers come in, whatever
    // their kinds.
    return ChooseFallbackKind();
}

std::shared_ptr<ContainerData> ContainerManager::ChooseFallbackKind() const {
    ContainerKinds kinds;
    for (const engine::AssetRef<ContainerData>& kind : m_allContainers) {
        kinds.push_back(kind.Lock());
    }
    // The draw is random among the kinds left by LargestFittingKinds, so the same shelf can get
    // different fallbacks.
    return QvCore::Utils::ListExtensions::GetRandom(
        LargestFittingKinds(kinds, [this](const ContainerData& kind) { return Fits(kind); }));
}

Container* ContainerManager::CreateContainer(const std::shared_ptr<ContainerData>& kind) {
    const engine::GameObject* prefab = kind->containerPrefab.Get();
    if (!prefab) {
        engine::Log::Error("Container kind '" + kind->GetName() + "' has no container template");
        return nullptr;
    }
    engine::GameObject* object = engine::Instantiate(*prefab, GetTransform());
    auto* container = object->GetComponent<Container>();
    if (!container) {
        engine::Log::Error("Container template '" + kind->containerPrefab.GetPath() +
                           "' has no Container at its root");
        // Removes the unusable copy from under this transform; the null container then falls
        // through to the return.
        engine::DestroyImmediate(object);
    }
    return container;
}

// Uses the manager's own position while it holds no set transform.
engine::Vector3 ContainerManager::SetPoint() const {
    const engine::Transform* setPoint = m_containerSetTransform.Get();
    return setPoint ? setPoint->GetPosition() : GetTransform()->GetPosition();
}

void ContainerManager::MoveContainerBackToActive(Container& container) {
    m_activeContainer = &container;
    // Once off the used list, the container no longer counts in the rating, and Reset meets it
    // once, as the active one.
    std::erase(m_containersUsed, &container);
    container.GetTransform()->SetPosition(SetPoint());
    GameplayEvents::ContainerSelected().Raise(container);
    GameplayEvents::ToggleScrolling().Raise(true);
}

void ContainerManager::ContainerPlaced(Container& container) {
    // A second entry would count the container's fill zones twice in the rating.
    if (std::find(m_containersUsed.begin(), m_containersUsed.end(), &container) ==
        m_containersUsed.end()) {
        m_containersUsed.emplace_back(&container);
    }
    container.GetTransform()->SetParent(GetTransform());
    // Reset before the event, so listeners already see no active container.
    m_activeContainer.Reset();
    GameplayEvents::ContainerPlaced().Raise(container);
}

void ContainerManager::ClearActiveContainer() {
    Container* container = m_activeContainer.Get();
    if (!container) {
        return;
    }
    if (engine::GameObject* effect = m_clearVFX.Get()) {
        effect->GetTransform()->SetPosition(container->GetTransform()->GetPosition() +
                                            m_clearVFXMovement);
        effect->SetActive(true);
        if (auto* burst = effect->GetComponent<engine::ParticleSystem>()) {
            burst->Stop(true, true);
            burst->Play();
        }
        // A hide routine still waiting would cut the new effect short: after clears at 0 and 1.5
        // seconds, the first would hide it at 2, half a second into the second showing.
        StopRoutine(m_hideClearVFX);
        m_hideClearVFX = StartRoutine(HideClearVFXLater());
    }
    // The container stays active after it is emptied. Its items are handed back first, so
    // ContainerCleared comes after all the counts.
    for (const Container::ItemCount& returned : container->Clear()) {
        ItemsReturned().Raise(returned.itemData, returned.count);
    }
    GameplayEvents::ContainerCleared().Raise();
}

engine::Routine ContainerManager::HideClearVFXLater() {
    co_await engine::WaitForSeconds(CLEAR_VFX_TIME);
    // Looked up again after the wait, as the effect may have been destroyed in the meantime.
    if (engine::GameObject* effect = m_clearVFX.Get()) {
        effect->SetActive(false);
    }
}

void ContainerManager::TakeOffLidActiveContainer() {
    Container* container = m_activeContainer.Get();
    const engine::Transform* restPoint = m_lidRestPoint.Get();
    if (container && restPoint) {
        container->TakeOffLid(*restPoint);
    }
}

void ContainerManager::PutBackLidActiveContainer() {
    if (Container* container = m_activeContainer.Get()) {
        container->PutBackLid();
    }
}

// Zones are summed before dividing, so bigger containers weigh more: 3 of 4 and 1 of 8 give 4 of
// 12, about a third, not the average of the two ratios.
float ContainerManager::CalculateRatingPercentage() const {
    int filled = 0;
    int total = 0;
    for (const engine::Ref<Container>& container : m_containersUsed) {
        if (container) {
            filled += container->GetCollidersFilled();
            total += container->GetTotalColliders();
        }
    }
    return FillRating(filled, total);
}

// Compares the index with the order's size, so an empty order counts as used up at once.
bool ContainerManager::UsedAllContainers() {
    const auto count = LevelManager::Instance()->ContainerOrder().size();
    return static_cast<std::size_t>(m_currentContainerIndex) >= count;
}

void ContainerManager::Reset() {
    for (auto used = m_containersUsed.rbegin(); used != m_containersUsed.rend(); ++used) {
        if (Container* container = used->Get()) {
            engine::Destroy(container->GetGameObject());
        }
    }
    if (Container* active = m_activeContainer.Get()) {
        engine::Destroy(active->GetGameObject());
    }
    m_containersUsed.clear();
    m_activeContainer.Reset();
    // Only the index goes back: the order keeps its present arrangement, and the shelf and the
    // level's points stay set for the next run.
    m_currentContainerIndex = 0;
}

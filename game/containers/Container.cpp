/*
 * Keeps a container's pieces, shelf cells, fill level and lid in step with the mini-games. Events
 * drive it: a starting mini-game stops dragging, and the end of pouring closes the active
 * container and blocks its selection for a while. InitializeContainerCounter has to come before
 * the lid flies, because it stores the place the lid returns to, and TakeOffLid before PutBackLid,
 * because it records both rotations the flights turn between. The flags set here,
 * m_canDragContainer and m_canSelect, gate the press and drag code run from Update.
 */
#include "game/containers/Container.h"

#include <algorithm>

#include "core/facade/Umbrella.h"
#include "engine/object/Objects.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweens.h"
#include "game/config/ConfigParams.h"
#include "game/containers/ContainerData.h"
#include "game/containers/ContainerFillTrigger.h"
#include "game/containers/ContainerHost.h"
#include "game/events/GameplayEvents.h"
#include "game/shelf/ShelfCell.h"

namespace {

// The authored lid curve, or a straight line when the tuning asset has none.
engine::Easing LidEasing(bool movingOn) {
    // Held for the whole function, because the curve reference below points into the asset.
    const std::shared_ptr<ConfigParams> config = ConfigParams::Instance();
    if (!config) {
        return engine::Ease::Linear;
    }
    const engine::AnimationCurve& curve =
        movingOn ? config->lidFlipOnCurve : config->lidFlipOffCurve;
    return curve.length() > 0 ? engine::Easing(curve) : engine::Easing(engine::Ease::Linear);
}

// Start, a point FLIP_Y_MOVEMENT above `top` midway between start and end, and end.
std::vector<engine::Vector3> LidArc(const engine::Vector3& start, const engine::Vector3& end,
                                    float top) {
    // The peak is measured from top, not from the higher end: start (0, 1, 0), end (4, 3, 2) and
    // top 1 give a middle of (2, 6, 1).
    const engine::Vector3 middle{(start.x + end.x) * 0.5f, top + Container::FLIP_Y_MOVEMENT,
                                 (start.z + end.z) * 0.5f};
    return {start, middle, end};
}

}  // namespace

// Copies just the wired parts. Contents, kind, shelf cells, flags, tweens and listeners start
// fresh, so a copy has to be initialized before use.
Container::Container(const Container& other)
    : BaseBehaviour(other),
      m_collider(other.m_collider),
      m_lidGO(other.m_lidGO),
      m_itemParent(other.m_itemParent),
      m_pourerSpawnPoint(other.m_pourerSpawnPoint),
      m_fillTriggers(other.m_fillTriggers) {}

void Container::SetParts(const Parts& parts) {
    m_collider = parts.collider;
    m_lidGO = parts.lid;
    m_itemParent = parts.itemParent;
    m_pourerSpawnPoint = parts.pourerSpawnPoint;
    m_fillTriggers.assign(parts.fillTriggers.begin(), parts.fillTriggers.end());
}

void Container::Awake() {
    // The handlers capture this, so OnDestroy has to clear them before the object goes.
    m_listeners.Add(GameplayEvents::MiniGameStarted(),
                    [this](MinigameType type) { OnMiniGameStarted(type); });
    m_listeners.Add(GameplayEvents::MiniGameCompleted(),
                    [this](MinigameType type) { OnMiniGameCompleted(type); });
    m_listeners.Add(GameplayEvents::SubscribeLevelComplete,
                    GameplayEvents::UnsubscribeLevelComplete,
                    [this] { m_canDragContainer = false; });
}

void Container::OnDestroy() {
    m_listeners.Clear();
    BaseBehaviour::OnDestroy();
}

void Container::InitializeContainerCounter(std::shared_ptr<ContainerData> containerData) {
    if (engine::GameObject* lid = m_lidGO.Get()) {
        // Stored in local space, so the lid finds its place again even after the container has
        // moved. It must be read while the lid is still on.
        m_originalLidPos = lid->GetTransform()->GetLocalPosition();
        lid->SetActive(true);
    }
    m_containerData = std::move(containerData);
}

void Container::ArriveAt(const engine::Vector3& setPoint, const engine::Vector3& offset,
                         float duration) {
    engine::Transform* transform = GetTransform();
    transform->SetPosition(setPoint + offset);
    // An earlier slide would go on writing the same position, so it ends before the new one
    // starts. IsArriving then reports on the new handle.
    m_arrival.Kill();
    m_arrival =
        engine::Tweens::MoveTo(transform, setPoint, duration).SetEase(engine::Ease::OutCirc);
}

void Container::InitializeContainerSelection(std::shared_ptr<ContainerData> containerData,
                                             engine::Behaviour* containerScroll) {
    // A scroll set here is what marks the container as a carousel copy; IsCarouselCopy tests it,
    // and the drag code then ignores presses on it.
    m_containerScroll = containerScroll;
    m_containerData = std::move(containerData);
    if (engine::GameObject* lid = m_lidGO.Get()) {
        lid->SetActive(true);
    }
}

void Container::OnMiniGameStarted(MinigameType type) {
    // Each listening container gets this event, not just the active one, and the flag stays set
    // once raised.
    if (type == MinigameType::POURING || type == MinigameType::BRUSH) {
        m_hasEnteredPouring = true;
    }
    m_canDragContainer = false;
}

void Container::OnMiniGameCompleted(MinigameType type) {
    // Dragging comes back after a mini-game of either outcome below; the lid and the selection
    // delay concern just the active container after pouring.
    m_canDragContainer = true;
    ContainerHost* host = ContainerHost::Current();
    if (type != MinigameType::POURING || !host || host->ActiveContainer() != this) {
        return;
    }
    // Blocks presses while the lid lands: its flight takes 0.6 s and the closing punch 0.35 s,
    // 0.95 s together, which fits into the 1 s delay.
    m_canSelect = false;
    PutBackLid();
    StartRoutine(AllowSelectionLater());
}

engine::Routine Container::AllowSelectionLater() {
    co_await engine::WaitForSeconds(SELECT_DELAY_AFTER_POURING);
    m_canSelect = true;
}

void Container::PutOnShelf(const CellWindow& newCells) {
    // Old cells are emptied before new ones are filled. With overlapping windows the other order
    // would clear the shared cells again. An unchanged window skips the emptying.
    if (!(m_previousCells == newCells)) {
        for (const engine::Ref<ShelfCell>& cell : m_previousCells.Cells()) {
            // A cell that meanwhile holds something else is left alone.
            if (cell && cell->ObjectInCell() == this) {
                cell->FillCell(nullptr);
            }
        }
    }
    for (const engine::Ref<ShelfCell>& cell : newCells.Cells()) {
        if (cell) {
            cell->FillCell(this);
        }
    }
    // The new state is stored before the host is told, so the host reads the new cells and the
    // shelf flag during ContainerPlaced.
    m_previousCells = newCells;
    m_isOnShelf = true;
    if (ContainerHost* host = ContainerHost::Current()) {
        host->ContainerPlaced(*this);
    }
}

void Container::AddItemToContainer(IContainerItem& item) {
    if (std::find(m_itemsInContainer.begin(), m_itemsInContainer.end(), &item) ==
        m_itemsInContainer.end()) {
        m_itemsInContainer.emplace_back(&item);
    }
}

std::vector<Container::ItemCount> Container::Clear() {
    std::vector<ItemCount> tally;
    // Pieces are counted from the last to the first, with kinds told apart by pointer: a list of
    // A, A, B returns B 1, A 2. Pieces already destroyed are not counted.
    for (std::size_t i = m_itemsInContainer.size(); i-- > 0;) {
        IContainerItem* item = m_itemsInContainer[i].Get();
        if (!item) {
            continue;
        }
        const ItemData* kind = item->GetItemData();
        auto counted = std::find_if(tally.begin(), tally.end(), [kind](const ItemCount& entry) {
            return entry.itemData == kind;
        });
        if (counted == tally.end()) {
            tally.push_back({kind, 1});
        } else {
            ++counted->count;
        }
        // The item interface is not a component by itself, so the cast finds the object to
        // destroy. A piece that is no component is still counted.
        if (auto* component = dynamic_cast<engine::Component*>(item)) {
            engine::Destroy(component->GetGameObject());
        }
    }
    m_itemsInContainer.clear();
    return tally;
}

int Container::GetCollidersFilled() const {
    return static_cast<int>(
        std::count_if(m_fillTriggers.begin(), m_fillTriggers.end(),
                      [](const auto& zone) { return zone && zone->IsFilled(); }));
}

int Container::GetTotalColliders() const {
    return static_cast<int>(m_fillTriggers.size());
}

float Container::GetPercentageFilled() const {
    const int total = GetTotalColliders();
    // A zone that no longer exists counts as unfilled but stays in the total: 4 zones with 1 gone
    // and 3 filled give 0.75. The test for zero avoids a division by zero.
    return total == 0 ? 0.0f : static_cast<float>(GetCollidersFilled()) / static_cast<float>(total);
}

void Container::TakeOffLid(const engine::Transform& lidRestPoint) {
    // PUNCH_Y_AMOUNT is itself negative, so the scale punch is (-0.1, 0.1, -0.1): narrower and
    // taller as the lid leaves. It plays even without a lid.
    PunchContainer(engine::vec3::up * PUNCH_DOWN_AMOUNT,
                   {-PUNCH_X_AMOUNT, -PUNCH_Y_AMOUNT, -PUNCH_Z_AMOUNT});
    engine::GameObject* lid = m_lidGO.Get();
    if (!lid) {
        return;
    }
    engine::Transform* transform = lid->GetTransform();
    // Both rotations are kept for UpdateMoveTween, which also uses them in reverse on the way
    // back.
    m_lidOnRot = transform->GetEulerAngles();
    m_lidOffRot = lidRestPoint.GetEulerAngles();
    const engine::Vector3 start = transform->GetPosition();
    m_flipTween.Kill();
    // The callbacks hold a Ref rather than this, because the tween may still run after the
    // container is destroyed.
    engine::Ref<Container> self(this);
    m_flipTween =
        engine::Tweens::MovePath(transform, LidArc(start, lidRestPoint.GetPosition(), start.y),
                                 LID_OFF_TIME, 10)
            .SetEase(LidEasing(false))
            .OnUpdate([self] {
                if (self) {
                    self->UpdateMoveTween(false);
                }
            });
}

void Container::PutBackLid() {
    engine::GameObject* lid = m_lidGO.Get();
    if (!lid) {
        return;
    }
    engine::Transform* transform = lid->GetTransform();
    m_flipTween.Kill();
    engine::Ref<Container> self(this);
    // The path runs in local space and ends at the stored local place, so it fits wherever the
    // container stands now. Its peak is 5 units above that place.
    m_flipTween =
        engine::Tweens::MoveLocalPath(
            transform, LidArc(transform->GetLocalPosition(), m_originalLidPos, m_originalLidPos.y),
            LID_OFF_TIME, 10)
            .SetEase(LidEasing(true))
            .OnUpdate([self] {
                if (self) {
                    self->UpdateMoveTween(true);
                }
            })
            .OnComplete([self] {
                if (self) {
                    // The reverse of the opening punch, (0.1, -0.1, 0.1): wider and flatter,
                    // played once the lid has landed.
                    self->PunchContainer(engine::vec3::down * PUNCH_DOWN_AMOUNT,
                                         {PUNCH_X_AMOUNT, PUNCH_Y_AMOUNT, PUNCH_Z_AMOUNT});
                }
            });
}

void Container::UpdateMoveTween(bool movingOn) {
    engine::GameObject* lid = m_lidGO.Get();
    if (!lid) {
        return;
    }
    // The path moves the lid but its rotation is written here. The clamped fraction blends the two
    // rotations, while the unclamped one adds a full turn around z. Halfway through taking off,
    // 180 degrees are added to the blend; at the end 360, which leaves the target rotation.
    const float p = m_flipTween.ElapsedDirectionalFraction();
    const float t = std::clamp(p, 0.0f, 1.0f);
    const engine::Vector3 from = movingOn ? m_lidOffRot : m_lidOnRot;
    const engine::Vector3 to = movingOn ? m_lidOnRot : m_lidOffRot;
    engine::Vector3 angles = from + (to - from) * t;
    angles.z += (movingOn ? -360.0f : 360.0f) * p;
    lid->GetTransform()->SetEulerAngles(angles);
}

void Container::PunchContainer(const engine::Vector3& position, const engine::Vector3& scale) {
    engine::Tweens::PunchPosition(GetTransform(), position, PUNCH_DURATION, PUNCH_VIBRATO, 1.0f);
    engine::Tweens::PunchScale(GetTransform(), scale, PUNCH_DURATION, PUNCH_VIBRATO, 1.0f);
}

void Container::Reflect(engine::TypeBuilder<Container>& t) {
    // The same five parts the copy constructor carries over; run-time state is not reflected.
    t.Field("m_collider", &Container::m_collider)
        .Field("m_lidGO", &Container::m_lidGO)
        .Field("m_itemParent", &Container::m_itemParent)
        .Field("m_pourerSpawnPoint", &Container::m_pourerSpawnPoint)
        .Field("m_fillTriggers", &Container::m_fillTriggers);
}

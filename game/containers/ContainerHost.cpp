/*
 * Keeps one registered host and one registered tutorial for the whole process, each in a
 * function-local slot that Register overwrites and Current reads. The static helpers fetch the
 * current one on each call and check it for null, so callers need no check of their own.
 */
#include "game/containers/ContainerHost.h"

#include "game/containers/Container.h"

namespace {

engine::Ref<ContainerHost>& HostSlot() {
    static engine::Ref<ContainerHost> host;
    return host;
}

engine::Ref<ContainerTutorial>& TutorialSlot() {
    static engine::Ref<ContainerTutorial> tutorial;
    return tutorial;
}

}  // namespace

ContainerHost* ContainerHost::Current() {
    return HostSlot().Get();
}

Container* ContainerHost::ActiveContainerAtRest() {
    ContainerHost* host = Current();
    Container* container = host ? host->ActiveContainer() : nullptr;
    // A container sliding in or held by the player counts as none, just like a missing host.
    return container && !container->IsArriving() && !container->IsDragging() ? container : nullptr;
}

void ContainerHost::Register(engine::Ref<ContainerHost> host) {
    HostSlot() = std::move(host);
}

ContainerTutorial* ContainerTutorial::Current() {
    return TutorialSlot().Get();
}

void ContainerTutorial::Register(engine::Ref<ContainerTutorial> tutorial) {
    TutorialSlot() = std::move(tutorial);
}

bool ContainerTutorial::IsShowing() {
    ContainerTutorial* tutorial = Current();
    return tutorial && tutorial->IsShowingFTUE();
}

bool ContainerTutorial::BlocksContainerPress() {
    ContainerTutorial* tutorial = Current();
    // With no tutorial, or one that is not showing, presses go through and CanClickContainer is
    // not asked.
    return tutorial && tutorial->IsShowingFTUE() && !tutorial->CanClickContainer();
}

/*
 * Checks how the engine's component types are registered and serialised. Registering them a second
 * time must leave the names as they were and log no error, and the default fields of each
 * registered component must survive a trip through JSON. MakeDefault builds the instances, and the
 * fixture owns the objects that carry them.
 */
#include <string>
#include <vector>

#include "engine/content/EngineTypes.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/EngineTest.h"

using engine::TypeRegistry;

namespace {

class EngineTypesTest : public testing_support::EngineTest {
protected:
    void SetUp() override { engine::RegisterEngineTypes(TypeRegistry::Global()); }

    // A default instance of the component type on a detached object of its own.
    engine::Component* MakeDefault(const engine::TypeInfo& type) {
        // The cast is tested while created still owns the instance, so a type that is not a
        // component is destroyed on the early return. For a component, release gives up ownership
        // and the new unique_ptr passed to AddComponent takes it over.
        std::unique_ptr<engine::Object> created = type.Create();
        auto* component = dynamic_cast<engine::Component*>(created.get());
        if (!component) {
            return nullptr;
        }
        created.release();
        m_holders.push_back(engine::GameObject::CreateDetached(type.GetName()));
        return m_holders.back()->AddComponent(std::unique_ptr<engine::Component>(component));
    }

    // Keeps the detached objects alive for the whole test, since MakeDefault returns bare pointers
    // to components on them.
    std::vector<std::unique_ptr<engine::GameObject>> m_holders;
};

TEST_F(EngineTypesTest, RegisteringAgainChangesNothing) {
    const std::vector<std::string> names = TypeRegistry::Global().GetNames();
    engine::ScopedLogCapture capture;
    engine::RegisterEngineTypes(TypeRegistry::Global());
    EXPECT_EQ(TypeRegistry::Global().GetNames(), names);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
    for (const char* name : {"RectTransform", "Image", "Text", "Button", "MeshRenderer",
                             "BoxCollider", "Rigidbody", "AudioSource", "Camera"}) {
        EXPECT_NE(TypeRegistry::Global().Find(name), nullptr) << name;
    }
}

// Every engine component's defaults, written and read back into a fresh one, write the same.
TEST_F(EngineTypesTest, EveryComponentsDefaultsSurviveAWriteAndARead) {
    for (const std::string& name : TypeRegistry::Global().GetNames()) {
        const engine::TypeInfo& type = *TypeRegistry::Global().Find(name);
        engine::Component* written = MakeDefault(type);
        engine::Component* read = MakeDefault(type);
        // A null result means the type is not a component. Both instances come from the same type,
        // so testing one is enough.
        if (!written) {
            continue;
        }
        SCOPED_TRACE(name);
        const engine::JsonTree json = type.WriteFields(type.InstanceOf(*written));
        engine::ReadContext context("defaults");
        EXPECT_TRUE(type.ReadFields(json, type.InstanceOf(*read), context)) << context.ErrorText();
        EXPECT_EQ(type.WriteFields(type.InstanceOf(*read)), json);
    }
}

}  // namespace

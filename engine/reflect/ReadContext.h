#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Resolves references by object path once every object of a file exists (scene and template
// readers implement it).
class ObjectLinker {
public:
    // Answers an error text, or an empty one when it bound the reference to `target`.
    using Bind = std::function<std::string(GameObject& target)>;

    virtual ~ObjectLinker() = default;
    // `place` is where the reference was read, for the error text of a path that names nothing.
    virtual void Link(std::string path, std::string place, Bind bind) = 0;
};

struct ReadOptions {
    // Content files refuse members that name no field; plain-record JSON skips them.
    bool ignoreUnknownFields = false;
};

// The state of one read of content: the file and the place in it (for error texts), the first
// failure, and what references need (an object linker, the resource folder). Main thread.
class ReadContext {
public:
    explicit ReadContext(std::string file = {}, ReadOptions options = {});

    // One step into the content, undone when the step object goes.
    class [[nodiscard]] Step {
    public:
        explicit Step(ReadContext* context) : m_context(context) {}
        Step(Step&& other) noexcept : m_context(other.m_context) { other.m_context = nullptr; }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;
        Step& operator=(Step&&) = delete;
        ~Step();

    private:
        ReadContext* m_context;
    };

    Step EnterObject(std::string path);
    Step EnterComponent(std::string_view type);
    Step EnterField(std::string_view name);
    Step EnterIndex(std::size_t index);
    Step EnterSection(std::string_view what);

    // Records the first failure with the current place. Always false: `return context.Fail(..)`.
    bool Fail(std::string_view message);
    // The same at a place remembered earlier (references linked after the whole file was read).
    bool FailAt(std::string_view place, std::string_view message);
    bool Failed() const { return !m_error.empty(); }
    // "file: place: message" of the first failure; empty while none.
    const std::string& ErrorText() const { return m_error; }
    // Where the reader is now, e.g. "object 'Level01/Shelf', component Game.Shelf, field m_rows".
    std::string Place() const;

    const std::string& GetFile() const { return m_file; }
    const ReadOptions& GetOptions() const { return m_options; }

    // Null while the content has no objects (data assets, plain records).
    ObjectLinker* GetLinker() const { return m_linker; }
    void SetLinker(ObjectLinker* linker) { m_linker = linker; }

    // Where referenced resources are checked for; empty: no checks.
    const std::filesystem::path& GetResourceRoot() const { return m_resourceRoot; }
    void SetResourceRoot(std::filesystem::path root) { m_resourceRoot = std::move(root); }

private:
    enum class StepKind { Object, Component, Field, Index, Section };
    // Field names are views (of field tables or JSON keys that outlive the step); indexes are
    // formatted only when a place is asked for.
    struct Segment {
        StepKind kind;
        std::string text;
        std::string_view name;
        std::size_t index = 0;
    };

    Step Push(Segment segment);

    std::string m_file;
    ReadOptions m_options;
    std::vector<Segment> m_place;
    std::string m_error;
    ObjectLinker* m_linker = nullptr;
    std::filesystem::path m_resourceRoot;
};

}  // namespace engine

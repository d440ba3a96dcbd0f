/*
 * Keeps a stack of steps into the content being read and formats it into text when a place is
 * asked for. Each Enter call pushes a segment and returns a Step whose destructor pops the top
 * one, so steps have to end in the reverse order of their creation. Fail takes the current place
 * from the stack and hands it to FailAt, which keeps the first error and ignores later ones.
 */
#include "engine/reflect/ReadContext.h"

#include <ranges>

namespace engine {

ReadContext::ReadContext(std::string file, ReadOptions options)
    : m_file(std::move(file)), m_options(options) {}

ReadContext::Step::~Step() {
    // A moved-from step holds null, so one push is popped once.
    if (m_context) {
        m_context->m_place.pop_back();
    }
}

ReadContext::Step ReadContext::Push(Segment segment) {
    m_place.push_back(std::move(segment));
    return Step(this);
}

ReadContext::Step ReadContext::EnterObject(std::string path) {
    return Push({StepKind::Object, "object '" + path + "'", {}});
}

ReadContext::Step ReadContext::EnterComponent(std::string_view type) {
    return Push({StepKind::Component, "component " + std::string(type), {}});
}

ReadContext::Step ReadContext::EnterField(std::string_view name) {
    return Push({StepKind::Field, {}, name});
}

ReadContext::Step ReadContext::EnterIndex(std::size_t index) {
    return Push({StepKind::Index, {}, {}, index});
}

ReadContext::Step ReadContext::EnterSection(std::string_view what) {
    return Push({StepKind::Section, std::string(what), {}});
}

std::string ReadContext::Place() const {
    std::string place;
    bool inFieldPath = false;
    // An object's path names it from the root of the file: what led to it is not repeated.
    auto from = m_place.begin();
    // Finds the innermost object step; without one, `from` stays at the start and the whole stack
    // is printed.
    for (auto at = m_place.begin(); at != m_place.end(); ++at) {
        if (at->kind == StepKind::Object) {
            from = at;
        }
    }
    for (const Segment& segment : std::ranges::subrange(from, m_place.end())) {
        const bool fieldPart = segment.kind == StepKind::Field || segment.kind == StepKind::Index;
        // Field and index steps in a row form one path without commas: field m_rows, index 2,
        // field name gives "field m_rows[2].name".
        if (!(fieldPart && inFieldPath) && !place.empty()) {
            place += ", ";
        }
        if (segment.kind == StepKind::Index) {
            place += '[';
            place += std::to_string(segment.index);
            place += ']';
        } else if (segment.kind == StepKind::Field) {
            place += inFieldPath ? "." : "field ";
            place += segment.name;
        } else {
            place += segment.text;
        }
        inFieldPath = fieldPart;
    }
    return place;
}

bool ReadContext::Fail(std::string_view message) {
    return FailAt(Place(), message);
}

bool ReadContext::FailAt(std::string_view place, std::string_view message) {
    if (!m_error.empty()) {
        return false;
    }
    // An empty file name or place is left out together with its colon.
    for (const std::string_view part : {std::string_view(m_file), place}) {
        if (!part.empty()) {
            m_error.append(part).append(": ");
        }
    }
    m_error.append(message);
    return false;
}

}  // namespace engine

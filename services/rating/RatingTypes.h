#pragma once

namespace engine {
class TypeRegistry;
}

namespace QvRating::Rating {

// The rating hook and the rating pop-up, by name.
void RegisterRatingTypes(engine::TypeRegistry& registry);

}  // namespace QvRating::Rating

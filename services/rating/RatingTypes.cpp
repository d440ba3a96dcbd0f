/*
 * Makes the rating hook and the rating pop-up known to the type registry, which the caller passes
 * in.
 */
#include "services/rating/RatingTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "services/rating/RatePopUp.h"
#include "services/rating/RatingInterface.h"

namespace QvRating::Rating {

void RegisterRatingTypes(engine::TypeRegistry& registry) {
    registry.Register<RatingInterface>();
    registry.Register<UI::RatePopUp>();
}

}  // namespace QvRating::Rating

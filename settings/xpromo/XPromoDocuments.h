#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/codec/JsonTree.h"
#include "engine/reflect/TypeBuilder.h"
#include "server/objects/ServerObjectDocument.h"

// The cross-promotion documents: the promotion structure with its campaigns, the creatives with
// their media stages, and the older promotion adverts and their screen locations. Their URLs are
// data: nothing opens or fetches them.
namespace QvServer::Requests {

// The public fields of the document header, for the plain-record converter.
template <class T>
void ReflectDocumentHeader(engine::TypeBuilder<T>& t) {
    t.Field("objectID", &T::objectID)
        .Field("objectType", &T::objectType)
        .Field("deletedOn", &T::deletedOn)
        .Field("createdOn", &T::createdOn)
        .Field("updatedOn", &T::updatedOn)
        .Field("isTempObject", &T::isTempObject);
}

// One campaign of the promotion structure; found only inside it.
class XPromoCampaign : public ServerObject<XPromoCampaign, ServerObjectDocument> {
public:
    static void AddMappings(MappingBuilder<XPromoCampaign>& m);
    static void Reflect(engine::TypeBuilder<XPromoCampaign>& t);

    std::string creativeID;
    std::string campaignID;
    std::string type;
    std::string clickUrl;
    std::string tenjinCampaignName;
    std::int32_t impressionIndex = 0;
    float probability = 0.0f;
    float minLtv = 0.0f;
    float bid = 0.0f;
};

// "xpromo_struct": the answer of the promotion query.
class XPromoStruct : public ServerObject<XPromoStruct, ServerObjectDocument> {
public:
    static void AddMappings(MappingBuilder<XPromoStruct>& m);

    float currentLtv = 0.0f;
    std::int32_t maxImpressionsPerSession = 0;
    std::int32_t cooldownCount = 0;
    std::int32_t cooldownMs = 0;
    std::vector<std::shared_ptr<XPromoCampaign>> orderedCampaigns;
    std::vector<std::shared_ptr<XPromoCampaign>> weightedCampaigns;
};

// "xpromo_creative": an advert's media, stage by stage.
class XPromoCreative : public ServerObject<XPromoCreative, ServerObjectDocument> {
public:
    // A stage's timer: "close", "skip" or "duration" with its value.
    class Timer : public ServerObject<Timer, ServerObjectDocument> {
    public:
        static void AddMappings(MappingBuilder<Timer>& m);
        static void Reflect(engine::TypeBuilder<Timer>& t);

        std::string key;
        std::int32_t value = 0;
    };

    class Stage : public ServerObject<Stage, ServerObjectDocument> {
    public:
        static void AddMappings(MappingBuilder<Stage>& m);
        static void Reflect(engine::TypeBuilder<Stage>& t);

        std::string url;
        std::string assetType;
        std::vector<std::shared_ptr<Timer>> timers;
    };

    static void AddMappings(MappingBuilder<XPromoCreative>& m);
    static void Reflect(engine::TypeBuilder<XPromoCreative>& t);

    std::string name;
    std::string adType;
    std::string targetGameID;
    std::string orientation;
    std::vector<std::shared_ptr<Stage>> stages;
};

// "cross_promotion_ad": an older promotion advert.
class CrossPromotionAd : public ServerObject<CrossPromotionAd, ServerObjectDocument> {
public:
    static void AddMappings(MappingBuilder<CrossPromotionAd>& m);

    std::string locationId;
    std::string name;
    std::int32_t adIndex = 0;
    std::string videoUrl;
    std::int32_t loopCount = 0;
    std::string status;
    std::string actionUrl;
    std::string backupImageUrl;
    std::int64_t timer = 0;
};

// "cross_promotion_location": where older promotion adverts show.
class CrossPromotionLocationInfo
    : public ServerObject<CrossPromotionLocationInfo, ServerObjectDocument> {
public:
    static void AddMappings(MappingBuilder<CrossPromotionLocationInfo>& m);

    std::string name;
    bool mute = false;
    bool showAds = false;
    bool dailyReset = false;
    // A free table: every entry kept as it came.
    std::map<std::string, engine::JsonTree> customSettings;
};

}  // namespace QvServer::Requests

namespace engine {

// Nested server records for the plain-record converter: null, or the record's fields.
template <class T>
requires(HasReflect<T>&& std::is_base_of_v<QvServer::Requests::ServerObjectBase,
                                           T>) struct Codec<std::shared_ptr<T>> {
    static constexpr ValueKind kKind = ValueKind::Record;
    static const TypeInfo* Record() { return &TypeOf<T>(); }
    static bool Read(const JsonTree& json, std::shared_ptr<T>& value, ReadContext& context) {
        if (json.is_null()) {
            value.reset();
            return true;
        }
        if (!value) {
            value = std::make_shared<T>();
        }
        return Codec<T>::Read(json, *value, context);
    }
    static JsonTree Write(const std::shared_ptr<T>& value) {
        return value ? Codec<T>::Write(*value) : JsonTree();
    }
};

}  // namespace engine

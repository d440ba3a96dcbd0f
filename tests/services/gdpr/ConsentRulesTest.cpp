/*
 * Runs the consent rules as plain functions on literal tables, without the engine fixture that the
 * other consent tests use. The first test feeds regions and advertising ids to two yes-or-no
 * rules. The second gives ReconcileConsent a server record, or null, together with a local
 * consent, and both callbacks write into one list of strings, so that the action, its arguments
 * and the order are compared in one step.
 */
#include <gtest/gtest.h>

#include "services/gdpr/ConsentRules.h"

namespace {

using namespace QvGDPR::GDPR;
using QvServer::Requests::GDPRConsentRecord;

TEST(ConsentRulesTest, RegionRuleAndAdvertisingIdTable) {
    const std::vector<std::string> listed = {"GB", "DE", "FR"};
    struct RegionCase {
        const char* region;
        bool applies;
    };
    // Letter case is ignored, so "de" matches the listed "DE", but the whole code has to match:
    // "deu" fails. An empty region counts as inside, so a device that reports no region is treated
    // as needing consent.
    for (const RegionCase& c :
         {RegionCase{"de", true}, RegionCase{"DE", true}, RegionCase{"", true},
          RegionCase{"US", false}, RegionCase{"deu", false}}) {
        EXPECT_EQ(ConsentRulesApply(c.region, listed), c.applies) << c.region;
    }
    struct IdCase {
        const char* id;
        bool allowed;
    };
    // An id is refused when it is empty or made of zeros, with or without dashes. One other digit
    // is enough to pass, as "1" shows.
    for (const IdCase& c :
         {IdCase{"", false}, IdCase{"00000000-0000-0000-0000-000000000000", false},
          IdCase{"0", false}, IdCase{"38400000-8cf0-11bd-b23e-10b96e40000d", true},
          IdCase{"1", true}}) {
        EXPECT_EQ(AdvertisingTrackingAllowed(c.id), c.allowed) << c.id;
    }
}

TEST(ConsentRulesTest, ReconcileTable) {
    using Element = GDPRConsentRecord::Element;
    struct Case {
        const char* name;
        bool withRecord;
        std::vector<Element> elements;
        LocalConsent local;
        std::vector<std::string> expected;
    };
    // The local consent has time 100 in all rows, so a server time of 50 is older and 150 is
    // newer. A differing answer at 50 loses and the local one is uploaded; at 150 nothing is
    // called. An admin revocation ignores this comparison: at 50 it still clears the device, and a
    // "consented" element after it in the list does not undo that.
    const Case cases[] = {
        {"no record", false, {}, {"v1", true, 100}, {"upload v1 1 100"}},
        {"no element for the id",
         true,
         {{"other", "consented", 5}},
         {"v1", true, 100},
         {"upload v1 1 100"}},
        {"same state", true, {{"v1", "consented", 50}}, {"v1", true, 100}, {}},
        {"older differing state",
         true,
         {{"v1", "refused", 50}},
         {"v1", true, 100},
         {"upload v1 1 100"}},
        {"newer differing state", true, {{"v1", "refused", 150}}, {"v1", true, 100}, {}},
        {"unknown status keeps the previous state",
         true,
         {{"v1", "consented", 10}, {"v1", "pending", 20}},
         {"v1", true, 100},
         {}},
        {"admin revoked clears the device",
         true,
         {{"v1", "admin_revoked", 50}},
         {"v1", true, 100},
         {"revoke v1"}},
        {"revoked, then an older consent",
         true,
         {{"v1", "admin_revoked", 50}, {"v1", "consented", 60}},
         {"v1", true, 100},
         {"revoke v1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GDPRConsentRecord record;
        for (const Element& element : c.elements) {
            record.consents.push_back(std::make_shared<Element>(element));
        }
        std::vector<std::string> heard;
        ReconcileConsent(c.withRecord ? &record : nullptr, c.local,
                         {[&heard](const LocalConsent& consent) {
                              heard.push_back("upload " + consent.id + " " +
                                              (consent.state ? "1 " : "0 ") +
                                              std::to_string(consent.time));
                          },
                          [&heard](const std::string& id) { heard.push_back("revoke " + id); }});
        // Rows with an empty expected list also prove that neither callback ran.
        EXPECT_EQ(heard, c.expected);
    }
}

}  // namespace

#include <gtest/gtest.h>

#include "server/ServerHosts.h"
#include "server/requests/BaseOptions.h"

namespace {

using engine::JsonTree;
using QvServer::Requests::BaseOptions;

TEST(BaseOptionsTest, ArgumentsFollowTheFixedOrderAndSkipWhatIsUnset) {
    struct Case {
        std::function<void(BaseOptions&)> change;
        std::string args;
    };
    const Case cases[] = {
        {[](BaseOptions&) {}, R"({"limit":1000,"sort_by":"new"})"},
        {[](BaseOptions& o) { o.hitsSize = 0; }, R"({"limit":1000,"sort_by":"new","hits_size":0})"},
        {[](BaseOptions& o) {
             o.sortBy.reset();
             o.orderSize = 3;
             o.filterBy = "f";
             o.queryText = "q";
         },
         R"({"limit":1000,"order_size":3,"query_text":"q","filter_by":"f"})"},
    };
    for (const Case& c : cases) {
        BaseOptions options;
        c.change(options);
        JsonTree args = JsonTree::object();
        options.UpdateArgs(args);
        EXPECT_EQ(args.dump(), c.args);
    }
}

TEST(BaseServerTest, SendersAreNumberedInTheOrderTheyAreMade) {
    const QvServer::Requests::BaseServer first("QvServer.Requests.AdsServer");
    const QvServer::Requests::BaseServer second("QvServer.Requests.XPromoServer");
    const std::string number = first.GetRequestGroup().substr(27);
    EXPECT_EQ(first.GetRequestGroup(), "QvServer.Requests.AdsServer" + number);
    EXPECT_EQ(second.GetRequestGroup(),
              "QvServer.Requests.XPromoServer" + std::to_string(std::stoi(number) + 1));
}

TEST(ServerHostsTest, HostSettingsGiveHttpsBaseAddresses) {
    struct Case {
        const char* setting;
        std::optional<std::string> base;
    };
    const Case cases[] = {
        {"game.example.org", "https://game.example.org:743/"},
        {"127.0.0.1:8443", "https://127.0.0.1:8443/"},
        {"", std::nullopt},
        {"host:", std::nullopt},
        {"host:0", std::nullopt},
        {"host:70000", std::nullopt},
        {"host:12x", std::nullopt},
        {"bad/host", std::nullopt},
        {"evil.org@x", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QvServer::Server::BaseUriOfHost(c.setting), c.base) << c.setting;
    }
}

}  // namespace

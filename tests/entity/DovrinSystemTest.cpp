// Module DovrinSystem: every scalar's id, callback and default, and every constant.
#include <cmath>

#include <gtest/gtest.h>

#include "entity/DovrinSystem.h"
#include "support/ScalarTable.h"
#include "tests/entity/Recorders.h"

namespace {

using testsupport::expectScalarTable;
using testsupport::scalarCase;
using namespace System;

TEST(DovrinSystemScalars, NetConfig) {
  expectScalarTable<recorders::NetConfig>(
      netConfigFactory,
      {scalarCase("hostname", 258, &NetConfig::hostname, &NetConfig::hostnameIs, "", "router1"),
       scalarCase("externalDnsProxy", 262, &NetConfig::externalDnsProxy,
                  &NetConfig::externalDnsProxyIs, false, true),
       scalarCase("domainName", 263, &NetConfig::domainName, &NetConfig::domainNameIs, "",
                  "example.net"),
       scalarCase("vrfName", 269, &NetConfig::vrfName, &NetConfig::vrfNameIs, "default", "mgmt"),
       scalarCase("hostnameTimeout", 271, &NetConfig::hostnameTimeout,
                  &NetConfig::hostnameTimeoutIs, 20.0, 30.0)});
}

TEST(DovrinSystemScalars, NetStatus) {
  expectScalarTable<recorders::NetStatus>(
      netStatusFactory,
      {scalarCase("hostname", 258, &NetStatus::hostname, &NetStatus::hostnameIs, "", "router1"),
       scalarCase("domainName", 261, &NetStatus::domainName, &NetStatus::domainNameIs, "",
                  "example.net"),
       scalarCase("fqdn", 262, &NetStatus::fqdn, &NetStatus::fqdnIs, "", "router1.example.net"),
       scalarCase("externalDnsProxy", 264, &NetStatus::externalDnsProxy,
                  &NetStatus::externalDnsProxyIs, false, true),
       scalarCase("vrfName", 265, &NetStatus::vrfName, &NetStatus::vrfNameIs, "default", "mgmt"),
       scalarCase("dnsmasqEnabled", 267, &NetStatus::dnsmasqEnabled, &NetStatus::dnsmasqEnabledIs,
                  false, true)});
}

TEST(DovrinSystemScalars, EmailConfig) {
  expectScalarTable<recorders::EmailConfig>(
      emailConfigFactory,
      {scalarCase("fromUser", 258, &EmailConfig::fromUser, &EmailConfig::fromUserIs, "", "ops"),
       scalarCase("host", 259, &EmailConfig::host, &EmailConfig::hostIs, "", "mail.example.net"),
       scalarCase("port", 260, &EmailConfig::port, &EmailConfig::portIs, Quelm::Port(25),
                  Quelm::Port(587)),
       scalarCase("user", 261, &EmailConfig::user, &EmailConfig::userIs, "", "relay"),
       scalarCase("password", 262, &EmailConfig::password, &EmailConfig::passwordIs, "", "s3"),
       scalarCase("useTls", 263, &EmailConfig::useTls, &EmailConfig::useTlsIs, false, true),
       scalarCase("vrfName", 264, &EmailConfig::vrfName, &EmailConfig::vrfNameIs, "default",
                  "mgmt")});
}

TEST(DovrinSystemScalars, BannerConfig) {
  expectScalarTable<recorders::BannerConfig>(
      bannerConfigFactory,
      {scalarCase("loginBanner", 258, &BannerConfig::loginBanner, &BannerConfig::loginBannerIs, "",
                  "authorised use only"),
       scalarCase("motd", 259, &BannerConfig::motd, &BannerConfig::motdIs, "", "maintenance")});
}

TEST(DovrinSystemScalars, Coredump) {
  using Config = CoredumpControlConfig::CoredumpConfigEnum;
  using Status = CoredumpControlStatus::CoredumpStatusEnum;
  expectScalarTable<recorders::CoredumpControlConfig>(
      coredumpControlConfigFactory,
      {scalarCase("mode", 259, &CoredumpControlConfig::mode, &CoredumpControlConfig::modeIs,
                  Config::compressed, Config::disabled)});
  expectScalarTable<recorders::CoredumpControlStatus>(
      coredumpControlStatusFactory,
      {scalarCase("mode", 258, &CoredumpControlStatus::mode, &CoredumpControlStatus::modeIs,
                  Status::compressedDeferred, Status::compressed)});
}

TEST(DovrinSystemScalars, TraceControlConfig) {
  expectScalarTable<recorders::TraceControlConfig>(
      traceControlConfigFactory, {scalarCase("timeout", 258, &TraceControlConfig::timeout,
                                             &TraceControlConfig::timeoutIs, 15.0, 60.0)});
}

TEST(DovrinSystemConstants, ValuesAndIds) {
  EXPECT_EQ(NetConfig::maxNameServers, 3);
  EXPECT_EQ(NetConfig::maxNameServersId, 261);
  EXPECT_EQ(NetConfig::maxSearchDomains, 6);
  EXPECT_EQ(NetConfig::maxSearchDomainsId, 266);
  EXPECT_EQ(NetConfig::maxSearchChars, 256);
  EXPECT_EQ(NetConfig::maxSearchCharsId, 267);
  EXPECT_EQ(NetConfig::defaultHostnameTimeout, 20.0);
  EXPECT_EQ(NetConfig::defaultHostnameTimeoutId, 272);
  EXPECT_EQ(CoredumpControlConfig::coredumpDefault,
            CoredumpControlConfig::CoredumpConfigEnum::compressed);
  EXPECT_EQ(CoredumpControlConfig::coredumpDefaultId, 258);
  EXPECT_EQ(TraceControlConfig::defaultTimeout, 15.0);
  EXPECT_EQ(TraceControlConfig::defaultTimeoutId, 259);
}

}  // namespace

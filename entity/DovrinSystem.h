// Module DovrinSystem: the host name and resolver, the host-address entries, outgoing
// e-mail, banners, core-dump and trace control, with the module's value types and
// enumerations.
#pragma once

#include <l3/VrfName.h>
#include <quelm/Quelm.h>

#include "entity/Enumeration.h"
#include "entity/Members.h"

namespace System {

enum class ServerState : int { disabled, enabled, globalDefault };
DOVRIN_EXPORT ServerState ServerStateInstance(unsigned int v);

// The number of a name-server slot, 1 to 3.
class DOVRIN_EXPORT NameServerId {
 public:
  static constexpr unsigned char min = 1;
  static constexpr unsigned char max = 3;

  NameServerId() = default;
  explicit NameServerId(unsigned char value);

  unsigned char value() const { return value_; }
  unsigned char hash() const { return value_; }
  bool operator==(NameServerId const&) const = default;

 private:
  unsigned char value_ = min;
};

// One named host with its IPv4 and IPv6 addresses; a child of NetConfig or NetStatus.
class DOVRIN_EXPORT HostAddr : public Vok::Entity {
 public:
  class DOVRIN_EXPORT NotifieeConst : public Dovrin::EntityReactor<HostAddr, NotifieeConst> {
   public:
    ~NotifieeConst() override;
    DOVRIN_ON_COLLECTION(IpAddr, ipAddr, Quelm::IpAddr);
    DOVRIN_ON_COLLECTION(Ip6Addr, ip6Addr, Quelm::Ip6Addr const&);
  };

  // 258 ipAddr, 259 ip6Addr: value-keyed collections.

  DOVRIN_ENTITY(HostAddr);
};

// The configured host name, resolver and search domains.
class DOVRIN_EXPORT NetConfig : public Vok::Entity {
 public:
  class DOVRIN_EXPORT NotifieeConst : public Dovrin::EntityReactor<NetConfig, NotifieeConst> {
   public:
    ~NotifieeConst() override;
    DOVRIN_ON(Hostname);
    DOVRIN_ON_COLLECTION(NameServer, nameServer, NameServerId);
    DOVRIN_ON_COLLECTION(V6NameServer, v6NameServer, NameServerId);
    DOVRIN_ON(ExternalDnsProxy);
    DOVRIN_ON(DomainName);
    DOVRIN_ON(DomainListMetadata);
    DOVRIN_ON_COLLECTION(DomainList, domainList, unsigned int);
    DOVRIN_ON_COLLECTION(HostAddr, hostAddr, Vok::Name);
    DOVRIN_ON(VrfName);
    DOVRIN_ON_COLLECTION(SourceIntf, sourceIntf, L3::VrfName);
    DOVRIN_ON(HostnameTimeout);
  };

  // The first and next index of the domain-list queue.
  class DOVRIN_EXPORT DomainListMetadata {
   public:
    DomainListMetadata() = default;
    DomainListMetadata(unsigned int first, unsigned int next) : first_(first), next_(next) {}
    unsigned int first() const { return first_; }
    unsigned int next() const { return next_; }
    bool operator==(DomainListMetadata const&) const = default;

   private:
    unsigned int first_ = 0;
    unsigned int next_ = 0;
  };

  DOVRIN_SCALAR(258, hostname, Hostname, Vok::String8, "");
  // 259 nameServer, 260 v6NameServer: value-keyed collections.
  DOVRIN_CONSTANT(261, maxNameServers, unsigned char, 3);
  DOVRIN_SCALAR(262, externalDnsProxy, ExternalDnsProxy, bool, false);
  DOVRIN_SCALAR(263, domainName, DomainName, Vok::String8, "");
  // 264 domainListMetadata, 265 domainList: the domain-list queue.
  DOVRIN_CONSTANT(266, maxSearchDomains, unsigned char, 6);
  DOVRIN_CONSTANT(267, maxSearchChars, unsigned short, 256);
  // 268 hostAddr: child collection.
  DOVRIN_SCALAR(269, vrfName, VrfName, L3::VrfName, "default");
  // 270 sourceIntf: value-keyed collection.
  DOVRIN_SCALAR(271, hostnameTimeout, HostnameTimeout, double, 20.0);
  DOVRIN_CONSTANT(272, defaultHostnameTimeout, double, 20.0);

  DOVRIN_ENTITY(NetConfig);
};

// The host name and resolver in effect.
class DOVRIN_EXPORT NetStatus : public Vok::Entity {
 public:
  class DOVRIN_EXPORT NotifieeConst : public Dovrin::EntityReactor<NetStatus, NotifieeConst> {
   public:
    ~NotifieeConst() override;
    DOVRIN_ON(Hostname);
    DOVRIN_ON_COLLECTION(NameServer, nameServer, NameServerId);
    DOVRIN_ON_COLLECTION(V6NameServer, v6NameServer, NameServerId);
    DOVRIN_ON(DomainName);
    DOVRIN_ON(Fqdn);
    DOVRIN_ON_COLLECTION(HostAddr, hostAddr, Vok::Name);
    DOVRIN_ON(ExternalDnsProxy);
    DOVRIN_ON(VrfName);
    DOVRIN_ON_COLLECTION(SourceIntf, sourceIntf, L3::VrfName);
    DOVRIN_ON(DnsmasqEnabled);
  };

  DOVRIN_SCALAR(258, hostname, Hostname, Vok::String8, "");
  // 259 nameServer, 260 v6NameServer: value-keyed collections.
  DOVRIN_SCALAR(261, domainName, DomainName, Vok::String8, "");
  DOVRIN_SCALAR(262, fqdn, Fqdn, Vok::String8, "");
  // 263 hostAddr: child collection.
  DOVRIN_SCALAR(264, externalDnsProxy, ExternalDnsProxy, bool, false);
  DOVRIN_SCALAR(265, vrfName, VrfName, L3::VrfName, "default");
  // 266 sourceIntf: value-keyed collection.
  DOVRIN_SCALAR(267, dnsmasqEnabled, DnsmasqEnabled, bool, false);

  DOVRIN_ENTITY(NetStatus);
};

// Outgoing e-mail. The password is an ordinary string attribute.
class DOVRIN_EXPORT EmailConfig : public Vok::Entity {
 public:
  class DOVRIN_EXPORT NotifieeConst : public Dovrin::EntityReactor<EmailConfig, NotifieeConst> {
   public:
    ~NotifieeConst() override;
    DOVRIN_ON(FromUser);
    DOVRIN_ON(Host);
    DOVRIN_ON(Port);
    DOVRIN_ON(User);
    DOVRIN_ON(Password);
    DOVRIN_ON(UseTls);
    DOVRIN_ON(VrfName);
  };

  DOVRIN_SCALAR(258, fromUser, FromUser, Vok::String8, "");
  DOVRIN_SCALAR(259, host, Host, Vok::String8, "");
  DOVRIN_SCALAR(260, port, Port, Quelm::Port, Quelm::Port(25));
  DOVRIN_SCALAR(261, user, User, Vok::String8, "");
  DOVRIN_SCALAR(262, password, Password, Vok::String8, "");
  DOVRIN_SCALAR(263, useTls, UseTls, bool, false);
  DOVRIN_SCALAR(264, vrfName, VrfName, L3::VrfName, "default");

  DOVRIN_ENTITY(EmailConfig);
};

class DOVRIN_EXPORT BannerConfig : public Vok::Entity {
 public:
  class DOVRIN_EXPORT NotifieeConst : public Dovrin::EntityReactor<BannerConfig, NotifieeConst> {
   public:
    ~NotifieeConst() override;
    DOVRIN_ON(LoginBanner);
    DOVRIN_ON(Motd);
  };

  DOVRIN_SCALAR(258, loginBanner, LoginBanner, Vok::String8, "");
  DOVRIN_SCALAR(259, motd, Motd, Vok::String8, "");

  DOVRIN_ENTITY(BannerConfig);
};

class DOVRIN_EXPORT CoredumpControlConfig : public Vok::Entity {
 public:
  class DOVRIN_EXPORT NotifieeConst
      : public Dovrin::EntityReactor<CoredumpControlConfig, NotifieeConst> {
   public:
    ~NotifieeConst() override;
    DOVRIN_ON(Mode);
  };

  enum class CoredumpConfigEnum : int { defercompress, compressed, disabled };
  static CoredumpConfigEnum CoredumpConfigEnumInstance(unsigned int v);

  DOVRIN_CONSTANT(258, coredumpDefault, CoredumpConfigEnum, CoredumpConfigEnum::compressed);
  DOVRIN_SCALAR(259, mode, Mode, CoredumpConfigEnum, coredumpDefault);

  DOVRIN_ENTITY(CoredumpControlConfig);
};

class DOVRIN_EXPORT CoredumpControlStatus : public Vok::Entity {
 public:
  class DOVRIN_EXPORT NotifieeConst
      : public Dovrin::EntityReactor<CoredumpControlStatus, NotifieeConst> {
   public:
    ~NotifieeConst() override;
    DOVRIN_ON(Mode);
  };

  enum class CoredumpStatusEnum : int { compressedDeferred, compressed, disabled };
  static CoredumpStatusEnum CoredumpStatusEnumInstance(unsigned int v);

  DOVRIN_SCALAR(258, mode, Mode, CoredumpStatusEnum, CoredumpStatusEnum::compressedDeferred);

  DOVRIN_ENTITY(CoredumpControlStatus);
};

class DOVRIN_EXPORT TraceControlConfig : public Vok::Entity {
 public:
  class DOVRIN_EXPORT NotifieeConst
      : public Dovrin::EntityReactor<TraceControlConfig, NotifieeConst> {
   public:
    ~NotifieeConst() override;
    DOVRIN_ON(Timeout);
  };

  DOVRIN_SCALAR(258, timeout, Timeout, double, 15.0);
  DOVRIN_CONSTANT(259, defaultTimeout, double, 15.0);

  DOVRIN_ENTITY(TraceControlConfig);
};

DOVRIN_EXPORT Vok::Ptr<NetConfig> netConfigFactory(Vok::Name name);
DOVRIN_EXPORT Vok::Ptr<NetStatus> netStatusFactory(Vok::Name name);
DOVRIN_EXPORT Vok::Ptr<EmailConfig> emailConfigFactory(Vok::Name name);
DOVRIN_EXPORT Vok::Ptr<BannerConfig> bannerConfigFactory(Vok::Name name);
DOVRIN_EXPORT Vok::Ptr<CoredumpControlConfig> coredumpControlConfigFactory(Vok::Name name);
DOVRIN_EXPORT Vok::Ptr<CoredumpControlStatus> coredumpControlStatusFactory(Vok::Name name);
DOVRIN_EXPORT Vok::Ptr<TraceControlConfig> traceControlConfigFactory(Vok::Name name);

}  // namespace System

// A recording reactor for every entity type, overriding each of its callbacks.
#pragma once

#include "entity/DovrinSystem.h"
#include "support/RecordingReactor.h"

namespace recorders {

template <class X>
using Base = testsupport::RecordingReactor<X>;

class HostAddr : public Base<System::HostAddr> {
 public:
  using RecordingReactor::RecordingReactor;
  RECORDING_ON_COLLECTION(IpAddr, Quelm::IpAddr)
  RECORDING_ON_COLLECTION(Ip6Addr, Quelm::Ip6Addr const&)
};

class NetConfig : public Base<System::NetConfig> {
 public:
  using RecordingReactor::RecordingReactor;
  RECORDING_ON(Hostname)
  RECORDING_ON_COLLECTION(NameServer, System::NameServerId)
  RECORDING_ON_COLLECTION(V6NameServer, System::NameServerId)
  RECORDING_ON(ExternalDnsProxy)
  RECORDING_ON(DomainName)
  RECORDING_ON(DomainListMetadata)
  RECORDING_ON_COLLECTION(DomainList, unsigned int)
  RECORDING_ON_COLLECTION(HostAddr, Vok::Name)
  RECORDING_ON(VrfName)
  RECORDING_ON_COLLECTION(SourceIntf, L3::VrfName)
  RECORDING_ON(HostnameTimeout)
};

class NetStatus : public Base<System::NetStatus> {
 public:
  using RecordingReactor::RecordingReactor;
  RECORDING_ON(Hostname)
  RECORDING_ON_COLLECTION(NameServer, System::NameServerId)
  RECORDING_ON_COLLECTION(V6NameServer, System::NameServerId)
  RECORDING_ON(DomainName)
  RECORDING_ON(Fqdn)
  RECORDING_ON_COLLECTION(HostAddr, Vok::Name)
  RECORDING_ON(ExternalDnsProxy)
  RECORDING_ON(VrfName)
  RECORDING_ON_COLLECTION(SourceIntf, L3::VrfName)
  RECORDING_ON(DnsmasqEnabled)
};

class EmailConfig : public Base<System::EmailConfig> {
 public:
  using RecordingReactor::RecordingReactor;
  RECORDING_ON(FromUser)
  RECORDING_ON(Host)
  RECORDING_ON(Port)
  RECORDING_ON(User)
  RECORDING_ON(Password)
  RECORDING_ON(UseTls)
  RECORDING_ON(VrfName)
};

class BannerConfig : public Base<System::BannerConfig> {
 public:
  using RecordingReactor::RecordingReactor;
  RECORDING_ON(LoginBanner)
  RECORDING_ON(Motd)
};

class CoredumpControlConfig : public Base<System::CoredumpControlConfig> {
 public:
  using RecordingReactor::RecordingReactor;
  RECORDING_ON(Mode)
};

class CoredumpControlStatus : public Base<System::CoredumpControlStatus> {
 public:
  using RecordingReactor::RecordingReactor;
  RECORDING_ON(Mode)
};

class TraceControlConfig : public Base<System::TraceControlConfig> {
 public:
  using RecordingReactor::RecordingReactor;
  RECORDING_ON(Timeout)
};

}  // namespace recorders

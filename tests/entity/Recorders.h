// A recording reactor for every entity type, overriding each of its callbacks.
#pragma once

#include "entity/Console.h"
#include "entity/DovrinSystem.h"
#include "entity/MgmtDefaults.h"
#include "entity/NetworkUrl.h"
#include "entity/Ssh.h"
#include "entity/Telnet.h"
#include "entity/Time.h"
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

class ZoneConfig : public Base<Time::Zone::Config> {
 public:
  using RecordingReactor::RecordingReactor;
  RECORDING_ON(Zone)
};

class ZoneStatus : public Base<Time::Zone::Status> {
 public:
  using RecordingReactor::RecordingReactor;
  RECORDING_ON(Zone)
};

class TelnetConfig : public Base<Mgmt::Telnet::Config> {
 public:
  using RecordingReactor::RecordingReactor;
  RECORDING_ON(ServerState)
  RECORDING_ON(IdleTimeout)
  RECORDING_ON_COLLECTION(VrfConfig, Vok::Name)
  RECORDING_ON(DscpValue)
  RECORDING_ON(ServiceAclTypeVrfMap)
};

class TelnetVrfConfig : public Base<Mgmt::Telnet::VrfConfig> {
 public:
  using RecordingReactor::RecordingReactor;
  RECORDING_ON(ServerState)
};

class SshConfig : public Base<Mgmt::Ssh::Config> {
 public:
  using RecordingReactor::RecordingReactor;
  RECORDING_ON(IdleTimeout)
  RECORDING_ON(SuccessfulLoginTimeout)
  RECORDING_ON(AuthenticationMode)
  RECORDING_ON(Cipher)
  RECORDING_ON(Kex)
  RECORDING_ON(Mac)
  RECORDING_ON(Hostkey)
  RECORDING_ON(FipsRestrictions)
  RECORDING_ON_COLLECTION(Tunnel, Vok::Name)
  RECORDING_ON_COLLECTION(KnownHost, Vok::String8)
  RECORDING_ON(EnforceCheckHostKeys)
  RECORDING_ON(ServerPort)
  RECORDING_ON(ServerState)
  RECORDING_ON(LogLevel)
  RECORDING_ON_COLLECTION(VrfConfig, Vok::Name)
  RECORDING_ON(PermitEmptyPasswords)
  RECORDING_ON(RekeyDataAmount)
  RECORDING_ON(RekeyDataUnit)
  RECORDING_ON(DscpValue)
  RECORDING_ON(ServiceAclTypeVrfMap)
};

class SshVrfConfig : public Base<Mgmt::Ssh::VrfConfig> {
 public:
  using RecordingReactor::RecordingReactor;
  RECORDING_ON_COLLECTION(Tunnel, Vok::Name)
  RECORDING_ON_COLLECTION(KnownHost, Vok::String8)
  RECORDING_ON(ServerState)
};

class SshTunnelConfig : public Base<Mgmt::Ssh::TunnelConfig> {
 public:
  using RecordingReactor::RecordingReactor;
  RECORDING_ON(Enable)
  RECORDING_ON(LocalPort)
  RECORDING_ON(RemotePort)
  RECORDING_ON(RemoteHost)
  RECORDING_ON(SshServerUsername)
  RECORDING_ON(SshServerAddress)
  RECORDING_ON(SshServerPort)
  RECORDING_ON(UnlimitedRestarts)
  RECORDING_ON(ServerAliveInterval)
  RECORDING_ON(ServerAliveMaxLost)
};

class SshConfigReq : public Base<Mgmt::Ssh::ConfigReq> {
 public:
  using RecordingReactor::RecordingReactor;
  RECORDING_ON_COLLECTION(SshKeyResetRequest, Mgmt::Ssh::KeyType)
};

class SshStatus : public Base<Mgmt::Ssh::Status> {
 public:
  using RecordingReactor::RecordingReactor;
  RECORDING_ON_COLLECTION(SshKeyResetProcessed, Mgmt::Ssh::KeyType)
  RECORDING_ON_COLLECTION(SshKeygenInProgress, Mgmt::Ssh::KeyType)
  RECORDING_ON(Enabled)
  RECORDING_ON_COLLECTION(Tunnel, Vok::Name)
  RECORDING_ON_COLLECTION(VrfStatus, Vok::Name)
};

class SshVrfStatus : public Base<Mgmt::Ssh::VrfStatus> {
 public:
  using RecordingReactor::RecordingReactor;
  RECORDING_ON(Enabled)
  RECORDING_ON_COLLECTION(Tunnel, Vok::Name)
};

class SshTunnelStatus : public Base<Mgmt::Ssh::TunnelStatus> {
 public:
  using RecordingReactor::RecordingReactor;
  RECORDING_ON(Enabled)
  RECORDING_ON(FullyConfigured)
  RECORDING_ON(Active)
  RECORDING_ON(Established)
  RECORDING_ON(RestartCount)
  RECORDING_ON(LastRestartTime)
  RECORDING_ON(LastRestartCause)
};

class ConsoleConfig : public Base<Mgmt::Console::Config> {
 public:
  using RecordingReactor::RecordingReactor;
  RECORDING_ON(IdleTimeout)
};

class NetworkUrlConfig : public Base<Mgmt::NetworkUrl::Config> {
 public:
  using RecordingReactor::RecordingReactor;
  RECORDING_ON_COLLECTION(SrcIntfName, Mgmt::NetworkUrl::Protocol)
};

class DefaultsConfig : public Base<Mgmt::Defaults::Config> {
 public:
  using RecordingReactor::RecordingReactor;
  RECORDING_ON(HashAlgorithm)
};

}  // namespace recorders

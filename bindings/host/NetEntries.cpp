#include "bindings/host/NetEntries.h"

#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/Provide.h"
#include "host/net/HostNetTransport.h"
#include "host/net/NetSyncExtension.h"
#include "host/net/UdpNetExtension.h"

#include <type_traits>

namespace bindings {

namespace {

using host::BinaryReaderWrapper;
using host::BinaryWriterWrapper;
using host::EventListenerProxy;
using host::HostNetTransport;
using host::INetEventListenerProxy;
using lang::Ref;
namespace udp = platform::reliableudp;
namespace hostnet = platform::hostnet;
namespace lowlevel = platform::lowlevel;

// The 8-bit values the native core passes as 32-bit integers keep their low byte.
udp::DeliveryMethod Delivery(int32_t value) { return static_cast<udp::DeliveryMethod>(static_cast<uint8_t>(value)); }
hostnet::NetworkChannel Channel(int32_t value) { return static_cast<hostnet::NetworkChannel>(static_cast<uint8_t>(value)); }

Ref<host::udpnetextension::UdpNetExtension> NewUdpNetExtension() { return lang::MakeRef<host::udpnetextension::UdpNetExtension>(); }

void SendToPeers(const Ref<udp::NetDataWriter>& writer, int32_t options, const Ref<lang::RefArray>& peers)
{
    if (peers && &peers->ElementType() != &udp::NetPeer::StaticType())
        lang::Throw<lang::InvalidCastException>();
    host::udpnetextension::UdpNetExtension::SendToPeers(writer, Delivery(options), peers);
}

Ref<BinaryWriterWrapper> NewWriter() { return lang::MakeRef<BinaryWriterWrapper>(); }
void PutBool(BinaryWriterWrapper& self, bool b) { self.PutBool(b); }
void PutFloat(BinaryWriterWrapper& self, float b) { self.PutFloat(b); }
void PutInt(BinaryWriterWrapper& self, int32_t b) { self.PutInt(b); }
void PutString(BinaryWriterWrapper& self, const Ref<lang::String>& b) { self.PutString(b); }
void PutChar(BinaryWriterWrapper& self, char16_t b) { self.PutChar(b); }
bool GetBool(BinaryReaderWrapper& self) { return self.GetBool(); }
float GetFloat(BinaryReaderWrapper& self) { return self.GetFloat(); }
int32_t GetInt(BinaryReaderWrapper& self) { return self.GetInt(); }
Ref<lang::String> GetString(BinaryReaderWrapper& self) { return self.GetString(); }
char16_t GetChar(BinaryReaderWrapper& self) { return self.GetChar(); }

Ref<EventListenerProxy> NewEventListenerProxy() { return lang::MakeRef<EventListenerProxy>(); }
Ref<host::CustomMessagingManager> NewCustomMessagingManager() { return lang::MakeRef<host::CustomMessagingManager>(); }

void OnUnnamedMessage(uint64_t clientId, const Ref<BinaryReaderWrapper>& mess) { EventListenerProxy::onUnnamedMessage(clientId, mess); }

void SendUnnamedMessageToList(const Ref<lang::ValueArray<uint64_t>>& clientId, const Ref<BinaryWriterWrapper>& writer, int32_t channel)
{
    host::CustomMessagingManager::SendUnnamedMessage(clientId, writer, Channel(channel));
}

void SendUnnamedMessageToOne(uint64_t clientId, const Ref<BinaryWriterWrapper>& writer, int32_t channel)
{
    host::CustomMessagingManager::SendUnnamedMessage(clientId, writer, Channel(channel));
}

Ref<INetEventListenerProxy> NewListenerProxy() { return lang::MakeRef<INetEventListenerProxy>(); }

void OnConnectionRequest(INetEventListenerProxy& self, const Ref<udp::ConnectionRequest>& request) { self.OnConnectionRequest(request); }
void OnNetworkLatencyUpdate(INetEventListenerProxy& self, const Ref<udp::NetPeer>& peer, int32_t latency) { self.OnNetworkLatencyUpdate(peer, latency); }
void OnNetworkReceive(INetEventListenerProxy& self, const Ref<udp::NetPeer>& peer, const Ref<udp::NetPacketReader>& reader, int32_t method)
{
    self.OnNetworkReceive(peer, reader, Delivery(method));
}
void OnNetworkReceiveUnconnected(INetEventListenerProxy& self, const Ref<udp::NetEndPoint>& remote, const Ref<udp::NetPacketReader>& reader,
                                 int32_t messageType)
{
    self.OnNetworkReceiveUnconnected(remote, reader, static_cast<udp::UnconnectedMessageType>(messageType));
}
void OnPeerConnected(INetEventListenerProxy& self, const Ref<udp::NetPeer>& peer) { self.OnPeerConnected(peer); }
void OnPeerDisconnected(INetEventListenerProxy& self, const Ref<udp::NetPeer>& peer, platform::DisconnectInfo info)
{
    self.OnPeerDisconnected(peer, info);
}

Ref<host::PacketLayerBaseProxy> NewPacketLayer(int32_t extraPacketSizeForLayer) { return lang::MakeRef<host::PacketLayerBaseProxy>(extraPacketSizeForLayer); }
Ref<udp::PacketLayerBase> GetAsPacketLayerBase(host::PacketLayerBaseProxy& self) { return self.GetAsPacketLayerBase(); }

Ref<HostNetTransport> NewTransport() { return lang::MakeRef<HostNetTransport>(); }
uint64_t ServerClientId(HostNetTransport& self) { return self.ServerClientId(); }
bool GetProfilerEnabled() { return HostNetTransport::ProfilerEnabled; }
void SetProfilerEnabled(bool value) { HostNetTransport::ProfilerEnabled = value; }

template <auto Member>
using FieldOf = std::remove_cvref_t<decltype(std::declval<HostNetTransport&>().*Member)>;
template <auto Member>
FieldOf<Member> GetField(HostNetTransport& self) { return self.*Member; }
template <auto Member>
void SetField(HostNetTransport& self, FieldOf<Member> value) { self.*Member = std::move(value); }

void TransportSendQueued(HostNetTransport& self, uint64_t clientId) { self.SendQueued(clientId); }
Ref<hostnet::SocketTasks> TransportStartClient(HostNetTransport& self) { return self.StartClient(); }
Ref<hostnet::SocketTasks> TransportStartServer(HostNetTransport& self) { return self.StartServer(); }
void TransportDisconnectRemoteClient(HostNetTransport& self, uint64_t clientId) { self.DisconnectRemoteClient(clientId); }
void TransportDisconnectLocalClient(HostNetTransport& self) { self.DisconnectLocalClient(); }
uint64_t TransportGetCurrentRtt(HostNetTransport& self, uint64_t clientId) { return self.GetCurrentRtt(clientId); }
void TransportShutdown(HostNetTransport& self) { self.Shutdown(); }
void TransportInit(HostNetTransport& self) { self.Init(); }
uint64_t TransportGetNetSyncClientId(HostNetTransport&, int32_t hostId, int32_t connectionId, bool isServer)
{
    return HostNetTransport::GetNetSyncClientId(static_cast<uint8_t>(hostId), static_cast<uint16_t>(connectionId), isServer);
}
Ref<lowlevel::ConnectionConfig> TransportGetConfig(HostNetTransport& self) { return self.GetConfig(); }
int32_t TransportAddNetSyncChannel(HostNetTransport&, int32_t type, const Ref<lowlevel::ConnectionConfig>& config)
{
    if (type < 0 || type > 4)
        return 0;
    return HostNetTransport::AddNetSyncChannel(static_cast<hostnet::NetworkDelivery>(type), config);
}
int32_t TransportAddHostNetChannel(HostNetTransport&, int32_t type, const Ref<lowlevel::ConnectionConfig>& config)
{
    if (type < 0 || type > 10)
        return 0;
    return HostNetTransport::AddHostNetChannel(static_cast<lowlevel::QosType>(type), config);
}
void TransportBeginNewTick(HostNetTransport&) { HostNetTransport::BeginNewTick(); }

} // namespace

#define MORVANE_PROVIDE(op, name) ProvideOperation<op, MorvaneFn_##name>(MORVANE_ENTRY_##name)
#define MORVANE_PROVIDE_NEW(op, name) ProvideOperation<op, MorvaneFn_##name, ResultHandle::New>(MORVANE_ENTRY_##name)

void ProvideNetEntries()
{
    if (ProvidedEntry(MORVANE_ENTRY_Morvane3DNetSyncExtensionBinaryWriterWrapperConstructor) != nullptr)
        return;
    MORVANE_PROVIDE_NEW(&NewUdpNetExtension, Morvane3DUdpNetExtensionUdpNetExtensionConstructor);
    MORVANE_PROVIDE(&SendToPeers, Morvane3DUdpNetExtensionUdpNetExtensionMethodSendToPeers_writer_options_peersReliableUdpReliableUdp_NetDataWriter_ReliableUdpReliableUdp_DeliveryMethod_ReliableUdpReliableUdp_NetPeerArray);
    MORVANE_PROVIDE_NEW(&NewWriter, Morvane3DNetSyncExtensionBinaryWriterWrapperConstructor);
    MORVANE_PROVIDE(&PutBool, Morvane3DNetSyncExtensionBinaryWriterWrapperMethodPutBool_bSystemSystem_Boolean);
    MORVANE_PROVIDE(&PutFloat, Morvane3DNetSyncExtensionBinaryWriterWrapperMethodPutFloat_bSystemSystem_Single);
    MORVANE_PROVIDE(&PutInt, Morvane3DNetSyncExtensionBinaryWriterWrapperMethodPutInt_bSystemSystem_Int32);
    MORVANE_PROVIDE(&PutString, Morvane3DNetSyncExtensionBinaryWriterWrapperMethodPutString_bSystemSystem_String);
    MORVANE_PROVIDE(&PutChar, Morvane3DNetSyncExtensionBinaryWriterWrapperMethodPutChar_bSystemSystem_Char);
    MORVANE_PROVIDE(&GetBool, Morvane3DNetSyncExtensionBinaryReaderWrapperMethodGetBool);
    MORVANE_PROVIDE(&GetFloat, Morvane3DNetSyncExtensionBinaryReaderWrapperMethodGetFloat);
    MORVANE_PROVIDE(&GetInt, Morvane3DNetSyncExtensionBinaryReaderWrapperMethodGetInt);
    MORVANE_PROVIDE(&GetString, Morvane3DNetSyncExtensionBinaryReaderWrapperMethodGetString);
    MORVANE_PROVIDE(&GetChar, Morvane3DNetSyncExtensionBinaryReaderWrapperMethodGetChar);
    MORVANE_PROVIDE_NEW(&NewEventListenerProxy, Morvane3DNetSyncExtensionEventListenerProxyConstructor);
    MORVANE_PROVIDE(&EventListenerProxy::AddNetSyncEventHandlerTo, Morvane3DNetSyncExtensionEventListenerProxyMethodAddNetSyncEventHandlerTo_varEngineEngine_GameObject);
    MORVANE_PROVIDE(&EventListenerProxy::OnClientDisconnected, Morvane3DNetSyncExtensionEventListenerProxyMethodOnClientDisconnected_clientIdSystemSystem_UInt64);
    MORVANE_PROVIDE(&EventListenerProxy::OnClientConnected, Morvane3DNetSyncExtensionEventListenerProxyMethodOnClientConnected_clientIdSystemSystem_UInt64);
    MORVANE_PROVIDE(&OnUnnamedMessage, Morvane3DNetSyncExtensionEventListenerProxyMethodonUnnamedMessage_clientId_messSystemSystem_UInt64_Morvane3DNetSyncExtensionMorvane3D_NetSyncExtension_BinaryReaderWrapper);
    MORVANE_PROVIDE_NEW(&NewCustomMessagingManager, Morvane3DNetSyncExtensionCustomMessagingManagerConstructor);
    MORVANE_PROVIDE(&SendUnnamedMessageToList, Morvane3DNetSyncExtensionCustomMessagingManagerMethodSendUnnamedMessage_clientId_binaryWriterWrapper_channelSystemSystem_UInt64Array_Morvane3DNetSyncExtensionMorvane3D_NetSyncExtension_BinaryWriterWrapper_HostNetHostNet_NetworkChannel);
    MORVANE_PROVIDE(&SendUnnamedMessageToOne, Morvane3DNetSyncExtensionCustomMessagingManagerMethodSendUnnamedMessage_clientId_binaryWriterWrapper_channelSystemSystem_UInt64_Morvane3DNetSyncExtensionMorvane3D_NetSyncExtension_BinaryWriterWrapper_HostNetHostNet_NetworkChannel);
    MORVANE_PROVIDE_NEW(&NewListenerProxy, Morvane3DUdpNetExtensionINetEventListenerProxyConstructor);
    MORVANE_PROVIDE(&INetEventListenerProxy::AddUdpNetEventHandlerTo, Morvane3DUdpNetExtensionINetEventListenerProxyMethodAddUdpNetEventHandlerTo_varEngineEngine_GameObject);
    MORVANE_PROVIDE(&OnConnectionRequest, Morvane3DUdpNetExtensionINetEventListenerProxyMethodOnConnectionRequest_requestReliableUdpReliableUdp_ConnectionRequest);
    MORVANE_PROVIDE(&OnNetworkLatencyUpdate, Morvane3DUdpNetExtensionINetEventListenerProxyMethodOnNetworkLatencyUpdate_peer_latencyReliableUdpReliableUdp_NetPeer_SystemSystem_Int32);
    MORVANE_PROVIDE(&OnNetworkReceive, Morvane3DUdpNetExtensionINetEventListenerProxyMethodOnNetworkReceive_peer_reader_deliveryMethodReliableUdpReliableUdp_NetPeer_ReliableUdpReliableUdp_NetPacketReader_ReliableUdpReliableUdp_DeliveryMethod);
    MORVANE_PROVIDE(&OnNetworkReceiveUnconnected, Morvane3DUdpNetExtensionINetEventListenerProxyMethodOnNetworkReceiveUnconnected_remoteEndPoint_reader_messageTypeReliableUdpReliableUdp_NetEndPoint_ReliableUdpReliableUdp_NetPacketReader_ReliableUdpReliableUdp_UnconnectedMessageType);
    MORVANE_PROVIDE(&OnPeerConnected, Morvane3DUdpNetExtensionINetEventListenerProxyMethodOnPeerConnected_peerReliableUdpReliableUdp_NetPeer);
    MORVANE_PROVIDE(&OnPeerDisconnected, Morvane3DUdpNetExtensionINetEventListenerProxyMethodOnPeerDisconnected_peer_disconnectInfoReliableUdpReliableUdp_NetPeer_ReliableUdpReliableUdp_DisconnectInfo);
    MORVANE_PROVIDE_NEW(&NewPacketLayer, Morvane3DUdpNetExtensionPacketLayerBaseProxyConstructorSystemSystem_Int32);
    MORVANE_PROVIDE(&GetAsPacketLayerBase, Morvane3DUdpNetExtensionPacketLayerBaseProxyMethodGetAsPacketLayerBase);
    MORVANE_PROVIDE_NEW(&NewTransport, MorvaneHostNetTransportConstructor);
    MORVANE_PROVIDE(&ServerClientId, MorvaneHostNetTransportPropertyGet_ServerClientId);
    MORVANE_PROVIDE(&GetProfilerEnabled, MorvaneHostNetTransportFieldGet_ProfilerEnabled);
    MORVANE_PROVIDE(&SetProfilerEnabled, MorvaneHostNetTransportFieldSet_ProfilerEnabled);
    MORVANE_PROVIDE(&GetField<&HostNetTransport::MessageBufferSize>, MorvaneHostNetTransportFieldGet_MessageBufferSize);
    MORVANE_PROVIDE(&SetField<&HostNetTransport::MessageBufferSize>, MorvaneHostNetTransportFieldSet_MessageBufferSize);
    MORVANE_PROVIDE(&GetField<&HostNetTransport::MaxConnections>, MorvaneHostNetTransportFieldGet_MaxConnections);
    MORVANE_PROVIDE(&SetField<&HostNetTransport::MaxConnections>, MorvaneHostNetTransportFieldSet_MaxConnections);
    MORVANE_PROVIDE(&GetField<&HostNetTransport::MaxSentMessageQueueSize>, MorvaneHostNetTransportFieldGet_MaxSentMessageQueueSize);
    MORVANE_PROVIDE(&SetField<&HostNetTransport::MaxSentMessageQueueSize>, MorvaneHostNetTransportFieldSet_MaxSentMessageQueueSize);
    MORVANE_PROVIDE(&GetField<&HostNetTransport::ConnectAddress>, MorvaneHostNetTransportFieldGet_ConnectAddress);
    MORVANE_PROVIDE(&SetField<&HostNetTransport::ConnectAddress>, MorvaneHostNetTransportFieldSet_ConnectAddress);
    MORVANE_PROVIDE(&GetField<&HostNetTransport::ConnectPort>, MorvaneHostNetTransportFieldGet_ConnectPort);
    MORVANE_PROVIDE(&SetField<&HostNetTransport::ConnectPort>, MorvaneHostNetTransportFieldSet_ConnectPort);
    MORVANE_PROVIDE(&GetField<&HostNetTransport::ServerListenPort>, MorvaneHostNetTransportFieldGet_ServerListenPort);
    MORVANE_PROVIDE(&SetField<&HostNetTransport::ServerListenPort>, MorvaneHostNetTransportFieldSet_ServerListenPort);
    MORVANE_PROVIDE(&GetField<&HostNetTransport::ServerWebsocketListenPort>, MorvaneHostNetTransportFieldGet_ServerWebsocketListenPort);
    MORVANE_PROVIDE(&SetField<&HostNetTransport::ServerWebsocketListenPort>, MorvaneHostNetTransportFieldSet_ServerWebsocketListenPort);
    MORVANE_PROVIDE(&GetField<&HostNetTransport::SupportWebsocket>, MorvaneHostNetTransportFieldGet_SupportWebsocket);
    MORVANE_PROVIDE(&SetField<&HostNetTransport::SupportWebsocket>, MorvaneHostNetTransportFieldSet_SupportWebsocket);
    MORVANE_PROVIDE(&GetField<&HostNetTransport::UseNetSyncRelay>, MorvaneHostNetTransportFieldGet_UseNetSyncRelay);
    MORVANE_PROVIDE(&SetField<&HostNetTransport::UseNetSyncRelay>, MorvaneHostNetTransportFieldSet_UseNetSyncRelay);
    MORVANE_PROVIDE(&GetField<&HostNetTransport::NetSyncRelayAddress>, MorvaneHostNetTransportFieldGet_NetSyncRelayAddress);
    MORVANE_PROVIDE(&SetField<&HostNetTransport::NetSyncRelayAddress>, MorvaneHostNetTransportFieldSet_NetSyncRelayAddress);
    MORVANE_PROVIDE(&GetField<&HostNetTransport::NetSyncRelayPort>, MorvaneHostNetTransportFieldGet_NetSyncRelayPort);
    MORVANE_PROVIDE(&SetField<&HostNetTransport::NetSyncRelayPort>, MorvaneHostNetTransportFieldSet_NetSyncRelayPort);
    MORVANE_PROVIDE(&GetField<&HostNetTransport::MessageSendMode>, MorvaneHostNetTransportFieldGet_MessageSendMode);
    MORVANE_PROVIDE(&SetField<&HostNetTransport::MessageSendMode>, MorvaneHostNetTransportFieldSet_MessageSendMode);
    MORVANE_PROVIDE(&TransportSendQueued, MorvaneHostNetTransportMethodSendQueued_clientIdSystemSystem_UInt64);
    MORVANE_PROVIDE(&TransportStartClient, MorvaneHostNetTransportMethodStartClient);
    MORVANE_PROVIDE(&TransportStartServer, MorvaneHostNetTransportMethodStartServer);
    MORVANE_PROVIDE(&TransportDisconnectRemoteClient, MorvaneHostNetTransportMethodDisconnectRemoteClient_clientIdSystemSystem_UInt64);
    MORVANE_PROVIDE(&TransportDisconnectLocalClient, MorvaneHostNetTransportMethodDisconnectLocalClient);
    MORVANE_PROVIDE(&TransportGetCurrentRtt, MorvaneHostNetTransportMethodGetCurrentRtt_clientIdSystemSystem_UInt64);
    MORVANE_PROVIDE(&TransportShutdown, MorvaneHostNetTransportMethodShutdown);
    MORVANE_PROVIDE(&TransportInit, MorvaneHostNetTransportMethodInit);
    MORVANE_PROVIDE(&TransportGetNetSyncClientId, MorvaneHostNetTransportMethodGetNetSyncClientId_hostId_connectionId_isServerSystemSystem_Byte_SystemSystem_UInt16_SystemSystem_Boolean);
    MORVANE_PROVIDE(&TransportGetConfig, MorvaneHostNetTransportMethodGetConfig);
    MORVANE_PROVIDE(&TransportAddNetSyncChannel, MorvaneHostNetTransportMethodAddNetSyncChannel_type_configHostNetHostNet_NetworkDelivery_EngineNetworkingEngine_Networking_ConnectionConfig);
    MORVANE_PROVIDE(&TransportAddHostNetChannel, MorvaneHostNetTransportMethodAddHostNetChannel_type_configEngineNetworkingEngine_Networking_QosType_EngineNetworkingEngine_Networking_ConnectionConfig);
    MORVANE_PROVIDE(&TransportBeginNewTick, MorvaneHostNetTransportMethodBeginNewTick);
}

#undef MORVANE_PROVIDE
#undef MORVANE_PROVIDE_NEW

} // namespace bindings

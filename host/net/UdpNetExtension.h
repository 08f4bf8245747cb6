// The host's classes around the reliable-UDP library: the listener proxy that turns each of the
// library's callbacks into an event message through HostEvents2, the pass-through packet layer,
// the typed writes into the library's data writer (UdpNetExtension without namespace) and the
// send of one writer to many peers (Morvane3D.UdpNetExtension.UdpNetExtension). Main thread.
#pragma once

#include "lang/Array.h"
#include "lang/String.h"
#include "platform/net/ReliableUdp.h"
#include "platform/scene/GameObject.h"

namespace host {

class INetEventListenerProxy final : public lang::Object, public platform::reliableudp::INetEventListener {
    MORVANE_OBJECT_TYPE(INetEventListenerProxy)
public:
    // Stores the receiver of every proxy's events (null clears it); nothing else.
    static void AddUdpNetEventHandlerTo(const lang::Ref<platform::GameObject>& var) { handlerSceneObject = var; }

    void OnConnectionRequest(const lang::Ref<platform::reliableudp::ConnectionRequest>& request) override;
    void OnNetworkError(const lang::Ref<platform::reliableudp::NetEndPoint>& endPoint, platform::reliableudp::SocketError socketError) override;
    void OnNetworkLatencyUpdate(const lang::Ref<platform::reliableudp::NetPeer>& peer, int32_t latency) override;
    void OnNetworkReceive(const lang::Ref<platform::reliableudp::NetPeer>& peer, const lang::Ref<platform::reliableudp::NetPacketReader>& reader,
                          platform::reliableudp::DeliveryMethod deliveryMethod) override;
    void OnNetworkReceiveUnconnected(const lang::Ref<platform::reliableudp::NetEndPoint>& remoteEndPoint,
                                     const lang::Ref<platform::reliableudp::NetPacketReader>& reader,
                                     platform::reliableudp::UnconnectedMessageType messageType) override;
    void OnPeerConnected(const lang::Ref<platform::reliableudp::NetPeer>& peer) override;
    void OnPeerDisconnected(const lang::Ref<platform::reliableudp::NetPeer>& peer, const platform::DisconnectInfo& disconnectInfo) override;

    static lang::Ref<platform::GameObject> handlerSceneObject;
};

// A packet layer that reserves its extra bytes and leaves packets unchanged.
class PacketLayerBaseProxy final : public platform::reliableudp::PacketLayerBase {
    MORVANE_OBJECT_TYPE(PacketLayerBaseProxy)
public:
    explicit PacketLayerBaseProxy(int32_t extraPacketSizeForLayer) : PacketLayerBase(extraPacketSizeForLayer) {}
    lang::Ref<platform::reliableudp::PacketLayerBase> GetAsPacketLayerBase();
    void ProcessInboundPacket(const lang::Ref<platform::reliableudp::NetEndPoint>&, std::vector<uint8_t>&, int32_t&, int32_t&) override {}
    void ProcessOutBoundPacket(const lang::Ref<platform::reliableudp::NetEndPoint>&, std::vector<uint8_t>&, int32_t&, int32_t&) override {}
};

// The typed writes into a data writer, in the writer's own encoding.
class UdpNetExtension {
public:
    static void PutBool(platform::reliableudp::NetDataWriter& writer, bool value) { writer.Put(value); }
    static void PutFloat(platform::reliableudp::NetDataWriter& writer, float value) { writer.Put(value); }
    static void PutInt(platform::reliableudp::NetDataWriter& writer, int32_t value) { writer.Put(value); }
    static void PutString(platform::reliableudp::NetDataWriter& writer, const lang::Ref<lang::String>& value) { writer.Put(value); }
    static void PutChar(platform::reliableudp::NetDataWriter& writer, char16_t value) { writer.Put(value); }
};

namespace udpnetextension {

class UdpNetExtension final : public lang::Object {
    MORVANE_OBJECT_TYPE(UdpNetExtension)
public:
    // To each peer in array order, the writer's bytes on channel 0. A null array, a null writer
    // (with peers) or a null peer (when reached) is a NullReferenceException; the peers before
    // it have been sent to.
    static void SendToPeers(const lang::Ref<platform::reliableudp::NetDataWriter>& writer, platform::reliableudp::DeliveryMethod options,
                            const lang::Ref<lang::RefArray>& peers);
};

} // namespace udpnetextension

} // namespace host

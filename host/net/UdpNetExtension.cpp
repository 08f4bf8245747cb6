#include "host/net/UdpNetExtension.h"

#include "host/HostEvents2.h"
#include "lang/Box.h"
#include "lang/UncountedRef.h"

#include <array>

namespace host {

namespace {

namespace udp = platform::reliableudp;

const lang::TypeInfo& ExtensionType(const char* name, const lang::TypeInfo& base = lang::Object::StaticType())
{
    return lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane3D.UdpNetExtension", .name = name, .baseType = &base });
}

// Each event's call by name is made on its first event and reused: its key and its
// arguments are built once.
template <class... Values>
void Send(HostEvents2::EventSender& event, Values&&... values)
{
    lang::Ref<lang::Object> list[] = { std::forward<Values>(values)... };
    event.Send(INetEventListenerProxy::handlerSceneObject, list);
}

// Boxes are immutable: one per enumeration value, kept for the life of the process, serves
// every event, handed out uncounted.
template <class E>
lang::Ref<lang::Object> BoxOf(E value)
{
    static auto* const boxes = new std::array<lang::Ref<lang::Object>, 256>();
    const auto raw = static_cast<std::underlying_type_t<E>>(value);
    if (raw < 0 || raw > 255)
        return lang::BoxValue(value);
    lang::Ref<lang::Object>& box = (*boxes)[static_cast<size_t>(raw)];
    if (!box)
        box = lang::BoxValue(value);
    return lang::UncountedRef(box.get());
}

} // namespace

lang::Ref<platform::GameObject> INetEventListenerProxy::handlerSceneObject;

const lang::TypeInfo& INetEventListenerProxy::StaticType() { static const lang::TypeInfo& t = ExtensionType("INetEventListenerProxy"); return t; }
const lang::TypeInfo& PacketLayerBaseProxy::StaticType()
{
    static const lang::TypeInfo& t = ExtensionType("PacketLayerBaseProxy", udp::PacketLayerBase::StaticType());
    return t;
}
const lang::TypeInfo& udpnetextension::UdpNetExtension::StaticType() { static const lang::TypeInfo& t = ExtensionType("UdpNetExtension"); return t; }

void INetEventListenerProxy::OnConnectionRequest(const lang::Ref<udp::ConnectionRequest>& request)
{
    static HostEvents2::EventSender event(u"onConnectionRequest", 1);
    Send(event, request);
}

void INetEventListenerProxy::OnNetworkError(const lang::Ref<udp::NetEndPoint>& endPoint, udp::SocketError socketError)
{
    static HostEvents2::EventSender event(u"onNetworkError", 2);
    Send(event, endPoint, lang::String::FromUtf16(udp::SocketErrorName(socketError)));
}

void INetEventListenerProxy::OnNetworkLatencyUpdate(const lang::Ref<udp::NetPeer>& peer, int32_t latency)
{
    static HostEvents2::EventSender event(u"onNetworkLatencyUpdate", 2);
    Send(event, peer, lang::BoxValue<int32_t>(latency));
}

void INetEventListenerProxy::OnNetworkReceive(const lang::Ref<udp::NetPeer>& peer, const lang::Ref<udp::NetPacketReader>& reader,
                                              udp::DeliveryMethod deliveryMethod)
{
    static HostEvents2::EventSender event(u"onNetworkReceive", 3);
    Send(event, peer, reader, BoxOf(deliveryMethod));
}

void INetEventListenerProxy::OnNetworkReceiveUnconnected(const lang::Ref<udp::NetEndPoint>& remoteEndPoint,
                                                         const lang::Ref<udp::NetPacketReader>& reader, udp::UnconnectedMessageType messageType)
{
    static HostEvents2::EventSender event(u"onNetworkReceiveUnconnected", 3);
    Send(event, remoteEndPoint, reader, BoxOf(messageType));
}

void INetEventListenerProxy::OnPeerConnected(const lang::Ref<udp::NetPeer>& peer)
{
    static HostEvents2::EventSender event(u"onPeerConnected", 1);
    Send(event, peer);
}

void INetEventListenerProxy::OnPeerDisconnected(const lang::Ref<udp::NetPeer>& peer, const platform::DisconnectInfo& disconnectInfo)
{
    static HostEvents2::EventSender event(u"onPeerDisconnected", 2);
    Send(event, peer, lang::BoxValue(disconnectInfo));
}

lang::Ref<udp::PacketLayerBase> PacketLayerBaseProxy::GetAsPacketLayerBase()
{
    return std::static_pointer_cast<udp::PacketLayerBase>(shared_from_this());
}

void udpnetextension::UdpNetExtension::SendToPeers(const lang::Ref<udp::NetDataWriter>& writer, udp::DeliveryMethod options,
                                                   const lang::Ref<lang::RefArray>& peers)
{
    for (const lang::Ref<lang::Object>& item : lang::deref(peers).Items()) {
        udp::NetPeer& peer = lang::deref(lang::cast<udp::NetPeer>(item));
        const udp::NetDataWriter& data = lang::deref(writer);
        peer.Send(data.Data(), 0, data.Length(), 0, options);
    }
}

} // namespace host

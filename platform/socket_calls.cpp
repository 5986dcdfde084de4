// The socket calls as programs make them, with the program's numbers, widths and records.
#include "platform/socket_calls.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/socket_records.h"

namespace {

// A handle names a descriptor only when it lies in the descriptors' range.
bool descriptor_of(int64_t handle, int* descriptor) {
    if (handle < 0 || handle > INT_MAX) {
        errno = EBADF;
        return false;
    }
    *descriptor = int(handle);
    return true;
}

int fail(int error) {
    errno = error;
    return -1;
}

// The name-service answer for a null address a lookup would read or fill.
int refuse_lookup() {
    errno = EINVAL;
    return platform_lookup_refusal();
}

int32_t read_int32(const void* cell) {
    int32_t value;
    std::memcpy(&value, cell, sizeof value);
    return value;
}

void write_int32(void* cell, int32_t value) {
    std::memcpy(cell, &value, sizeof value);
}

// True, with errno EINVAL, when a transfer must be refused before the call: a negative
// length, or a null buffer asked for bytes. A null buffer of no bytes is never touched.
bool refuse_buffer(const void* buffer, int32_t length) {
    if (length >= 0 && (buffer || length == 0)) return false;
    errno = EINVAL;
    return true;
}

// Runs a call that fills a peer's address. Linux fills an address record of its own,
// which then goes into the program's record, translated and cut to the room the length
// cell gives; the cell then holds the address's whole length. A record without a cell is
// refused before the call, so that no connection or data is taken and then lost.
template <typename Call>
int64_t with_peer_record(void* record, void* length_cell, Call call) {
    if (!record) return call(nullptr, nullptr);
    if (!length_cell) return fail(EINVAL);
    int32_t room = read_int32(length_cell);
    if (room < 0) return fail(EINVAL);
    LinuxAddress address;
    address.length = sizeof address.storage;
    int64_t result = call(reinterpret_cast<sockaddr*>(&address.storage), &address.length);
    if (result >= 0) {
        platform_address_out(address, record, room);
        write_int32(length_cell, int32_t(address.length));
    }
    return result;
}

// Runs a call that reads an address record: Linux reads a translated copy of it.
template <typename Call>
int with_address_record(const void* record, int32_t length, Call call) {
    if (!record) return call(nullptr, socklen_t(length < 0 ? 0 : length));
    LinuxAddress address;
    if (!platform_address_in(record, length, &address)) return -1;
    return call(reinterpret_cast<const sockaddr*>(&address.storage), address.length);
}

// The same for a call that has no meaning without a record: a null one is refused.
template <typename Call>
int with_required_record(const void* record, int32_t length, Call call) {
    if (!record) return fail(EINVAL);
    return with_address_record(record, length, call);
}

// Turns the program's option value into Linux's and sets it.
int set_translated_option(int descriptor, const LinuxOption& option, const void* value,
                          int32_t length) {
    // Every option takes a value of at least four bytes.
    if (!value) return fail(EINVAL);
    if (option.value == OptionValue::kSame)
        return ::setsockopt(descriptor, option.level, option.name, value, socklen_t(length));
    // Each translated form is four bytes long on the program's side.
    if (length < 4) return fail(EINVAL);
    switch (option.value) {
        case OptionValue::kMilliseconds: {
            uint32_t milliseconds;
            std::memcpy(&milliseconds, value, sizeof milliseconds);
            timeval t = platform_timeval_of_milliseconds(milliseconds);
            return ::setsockopt(descriptor, option.level, option.name, &t, sizeof t);
        }
        case OptionValue::kLinger: {
            uint16_t fields[2];
            std::memcpy(fields, value, sizeof fields);
            linger l{fields[0], fields[1]};
            return ::setsockopt(descriptor, option.level, option.name, &l, sizeof l);
        }
        case OptionValue::kDontLinger: {
            // Turning lingering back on keeps the time it had.
            linger l{};
            socklen_t size = sizeof l;
            if (::getsockopt(descriptor, option.level, option.name, &l, &size) != 0) return -1;
            l.l_onoff = read_int32(value) == 0 ? 1 : 0;
            return ::setsockopt(descriptor, option.level, option.name, &l, sizeof l);
        }
        case OptionValue::kSame: break;
    }
    return fail(EINVAL);
}

}  // namespace

int64_t platform_socket(int32_t family, int32_t type, int32_t protocol) {
    // A family Linux has not arrives as -1, which Linux refuses with EAFNOSUPPORT.
    return ::socket(platform_family_to_linux(family), type, protocol);
}

int platform_bind(int64_t socket, const void* address, int32_t length) {
    int descriptor;
    if (!descriptor_of(socket, &descriptor)) return -1;
    return with_required_record(
        address, length, [&](const sockaddr* a, socklen_t n) { return ::bind(descriptor, a, n); });
}

int platform_connect(int64_t socket, const void* address, int32_t length) {
    int descriptor;
    if (!descriptor_of(socket, &descriptor)) return -1;
    return with_required_record(address, length, [&](const sockaddr* a, socklen_t n) {
        return ::connect(descriptor, a, n);
    });
}

int platform_listen(int64_t socket, int32_t backlog) {
    int descriptor;
    if (!descriptor_of(socket, &descriptor)) return -1;
    return ::listen(descriptor, backlog);
}

int64_t platform_accept(int64_t socket, void* address, void* length_cell) {
    int descriptor;
    if (!descriptor_of(socket, &descriptor)) return -1;
    return with_peer_record(address, length_cell,
                            [&](sockaddr* a, socklen_t* n) { return ::accept(descriptor, a, n); });
}

int platform_getpeername(int64_t socket, void* address, void* length_cell) {
    int descriptor;
    if (!descriptor_of(socket, &descriptor)) return -1;
    // The peer's address is the whole answer: there is no call without a record for it.
    if (!address) return fail(EINVAL);
    return int(with_peer_record(address, length_cell, [&](sockaddr* a, socklen_t* n) {
        return ::getpeername(descriptor, a, n);
    }));
}

int platform_setsockopt(int64_t socket, int32_t level, int32_t name, const void* value,
                        int32_t length) {
    int descriptor;
    if (!descriptor_of(socket, &descriptor)) return -1;
    LinuxOption option;
    if (!platform_option_to_linux(level, name, &option)) return fail(ENOPROTOOPT);
    return set_translated_option(descriptor, option, value, length);
}

int platform_shutdown(int64_t socket, int32_t mode) {
    int descriptor;
    if (!descriptor_of(socket, &descriptor)) return -1;
    return ::shutdown(descriptor, mode);
}

int platform_closesocket(int64_t socket) {
    int descriptor;
    if (!descriptor_of(socket, &descriptor)) return -1;
    // Only sockets are closed: a program that closes standard output by mistake keeps it.
    struct stat status;
    if (::fstat(descriptor, &status) != 0) return -1;
    if (!S_ISSOCK(status.st_mode)) return fail(ENOTSOCK);
    return ::close(descriptor);
}

int platform_send(int64_t socket, const void* buffer, int32_t length, int32_t flags) {
    int descriptor, native;
    if (!descriptor_of(socket, &descriptor)) return -1;
    if (refuse_buffer(buffer, length)) return -1;
    if (!platform_msg_flags_to_linux(flags, &native)) return fail(EOPNOTSUPP);
    return int(::send(descriptor, buffer, size_t(length), native | MSG_NOSIGNAL));
}

int platform_sendto(int64_t socket, const void* buffer, int32_t length, int32_t flags,
                    const void* address, int32_t address_length) {
    int descriptor, native;
    if (!descriptor_of(socket, &descriptor)) return -1;
    if (refuse_buffer(buffer, length)) return -1;
    if (!platform_msg_flags_to_linux(flags, &native)) return fail(EOPNOTSUPP);
    return with_address_record(address, address_length, [&](const sockaddr* a, socklen_t n) {
        return int(::sendto(descriptor, buffer, size_t(length), native | MSG_NOSIGNAL, a, n));
    });
}

int platform_recv(int64_t socket, void* buffer, int32_t length, int32_t flags) {
    int descriptor, native;
    if (!descriptor_of(socket, &descriptor)) return -1;
    if (refuse_buffer(buffer, length)) return -1;
    if (!platform_msg_flags_to_linux(flags, &native)) return fail(EOPNOTSUPP);
    return int(::recv(descriptor, buffer, size_t(length), native));
}

int platform_recvfrom(int64_t socket, void* buffer, int32_t length, int32_t flags, void* address,
                      void* length_cell) {
    int descriptor, native;
    if (!descriptor_of(socket, &descriptor)) return -1;
    if (refuse_buffer(buffer, length)) return -1;
    if (!platform_msg_flags_to_linux(flags, &native)) return fail(EOPNOTSUPP);
    return int(with_peer_record(address, length_cell, [&](sockaddr* a, socklen_t* n) {
        return ::recvfrom(descriptor, buffer, size_t(length), native, a, n);
    }));
}

int platform_getaddrinfo(const char* node, const char* service, const void* hints,
                         void* result_cell) {
    addrinfo linux_hints{};
    const addrinfo* hints_given = nullptr;
    if (hints) {
        ProgramAddrinfo program;
        std::memcpy(&program, hints, sizeof program);
        if (!platform_ai_flags_to_linux(program.ai_flags, &linux_hints.ai_flags))
            return EAI_BADFLAGS;
        linux_hints.ai_family = platform_family_to_linux(program.ai_family);
        if (linux_hints.ai_family < 0) return EAI_FAMILY;
        linux_hints.ai_socktype = program.ai_socktype;
        linux_hints.ai_protocol = program.ai_protocol;
        hints_given = &linux_hints;
    }
    // Naming neither a node nor a service is a lookup of nothing, refused as glibc and the
    // original platform refuse it; any other lookup needs the cell for its answer.
    if (!node && !service) return EAI_NONAME;
    if (!result_cell) return refuse_lookup();
    addrinfo* list = nullptr;
    int result = ::getaddrinfo(node, service, hints_given, &list);
    if (result != 0) return result;
    ProgramAddrinfo* block = platform_addrinfo_block(list);
    ::freeaddrinfo(list);
    if (!block) return EAI_MEMORY;
    std::memcpy(result_cell, &block, sizeof block);
    return 0;
}

int platform_lookup_refusal() {
    return EAI_SYSTEM;
}

void platform_freeaddrinfo(void* list) {
    platform_addrinfo_free(static_cast<ProgramAddrinfo*>(list));
}

int platform_getnameinfo(const void* address, int32_t length, char* host, uint32_t host_size,
                         char* service, uint32_t service_size, int32_t flags) {
    if (!address) return refuse_lookup();
    // glibc answers a record too short to hold a family in the same way.
    LinuxAddress linux_address;
    if (!platform_address_in(address, length, &linux_address)) return EAI_FAMILY;
    int native;
    if (!platform_ni_flags_to_linux(flags, &native)) return EAI_BADFLAGS;
    return ::getnameinfo(reinterpret_cast<const sockaddr*>(&linux_address.storage),
                         linux_address.length, host, host_size, service, service_size, native);
}

const char16_t* platform_gai_strerror(int32_t code) {
    // All zero when the process starts; every call writes its message from the start.
    static std::array<char16_t, kGaiMessageUnits> buffer{};
    const char* message = ::gai_strerror(code);
    size_t n = 0;
    // The messages are ASCII in the locale the process starts in; each byte is one unit.
    for (; message && message[n] && n + 1 < kGaiMessageUnits; ++n)
        buffer[n] = char16_t(static_cast<unsigned char>(message[n]));
    buffer[n] = 0;
    return buffer.data();
}

int platform_gethostname(char* name, int32_t size) {
    // glibc declares the name never null, whatever the size.
    if (size < 0 || !name) return fail(EINVAL);
    return ::gethostname(name, size_t(size));
}

const char* platform_inet_ntop(int32_t family, const void* source, char* text, int64_t size) {
    socklen_t clamped = size < 0 ? 0 : size > int64_t(UINT32_MAX) ? UINT32_MAX : socklen_t(size);
    int native = platform_family_to_linux(family);
    if (native != AF_INET && native != AF_INET6) {
        errno = EAFNOSUPPORT;
        return nullptr;
    }
    // glibc reads and writes through its pointers without a test; a buffer of no bytes is
    // never written, and answers ENOSPC.
    if (!source || (!text && clamped > 0)) {
        errno = EINVAL;
        return nullptr;
    }
    return ::inet_ntop(native, source, text, clamped);
}

int platform_inet_pton(int32_t family, const char* text, void* destination) {
    int native = platform_family_to_linux(family);
    if (native != AF_INET && native != AF_INET6) return fail(EAFNOSUPPORT);
    if (!text || !destination) return fail(EINVAL);
    return ::inet_pton(native, text, destination);
}

uint32_t platform_htonl(uint32_t value) {
    return htonl(value);
}

uint16_t platform_htons(uint16_t value) {
    return htons(value);
}

uint32_t platform_ntohl(uint32_t value) {
    return ntohl(value);
}

uint16_t platform_ntohs(uint16_t value) {
    return ntohs(value);
}

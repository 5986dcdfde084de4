// Name and address bindings: resolution, address texts and byte order.
#include "builtins/runtime/netdb.h"

#include "builtins/primitives/frame.h"
#include "builtins/runtime/convert.h"
#include "platform/socket_calls.h"

// Hands name resolution, address text conversion and byte order calls to the platform layer, one
// platform call for each accepted application. binding_call converts the arguments and picks the
// form of the result term from the type the lambda returns, so the casts in the lambdas decide
// both what the platform receives and how the answer is written. Buffers, records and lists travel
// as plain addresses in the program's memory. A list that getaddrinfo makes belongs to the program
// until it is passed to freeaddrinfo.
TermRef builtin_getaddrinfo(TermRef application) {
    return binding_call<AsAddress, AsAddress, AsAddress, AsAddress>(
        std::move(application), [](void* node, void* service, void* hints, void* result) {
            return platform_getaddrinfo(static_cast<const char*>(node),
                                        static_cast<const char*>(service), hints, result);
        });
}

TermRef builtin_freeaddrinfo(TermRef application) {
    // The lambda returns nothing, which is what makes binding_call answer the unit.
    return binding_call<AsAddress>(std::move(application),
                                   [](void* list) { platform_freeaddrinfo(list); });
}

TermRef builtin_getnameinfo(TermRef application) {
    return binding_call<AsAddress, AsCount32, AsAddress, AsCount32, AsAddress, AsCount32, AsInt32>(
        std::move(application), platform_lookup_refusal(),
        [](void* address, int32_t length, void* host, int32_t host_size, void* service,
           int32_t service_size, int32_t flags) {
            return platform_getnameinfo(address, length, static_cast<char*>(host),
                                        uint32_t(host_size), static_cast<char*>(service),
                                        uint32_t(service_size), flags);
        });
}

TermRef builtin_gai_strerror(TermRef application) {
    // The pointer becomes an integer address in the result. The buffer is shared between calls, so
    // a program that needs the message later must copy it before asking for another.
    return binding_call<AsInt32>(std::move(application),
                                 [](int32_t code) { return platform_gai_strerror(code); });
}

TermRef builtin_gethostname(TermRef application) {
    return binding_call<AsAddress, AsCount32>(
        std::move(application), -1, [](void* name, int32_t size) {
            return platform_gethostname(static_cast<char*>(name), size);
        });
}

TermRef builtin_inet_ntop(TermRef application) {
    return binding_call<AsInt32, AsAddress, AsAddress, AsCount>(
        std::move(application), nullptr,
        [](int32_t family, void* source, void* text, int64_t size) {
            return platform_inet_ntop(family, source, static_cast<char*>(text), size);
        });
}

TermRef builtin_inet_pton(TermRef application) {
    return binding_call<AsInt32, AsAddress, AsAddress>(
        std::move(application), [](int32_t family, void* text, void* destination) {
            return platform_inet_pton(family, static_cast<const char*>(text), destination);
        });
}

// htonl and htons answer through term_from_int, ntohl and ntohs as unsigned results: the
// values are zero-extended, so both give the same digits.

TermRef builtin_htonl(TermRef application) {
    return binding_call<AsInt32>(std::move(application), [](int32_t value) {
        // Widening from an unsigned value keeps the answer non-negative: on a little-endian
        // machine 128 gives 2147483648, not -2147483648.
        return int64_t(platform_htonl(uint32_t(value)));
    });
}

TermRef builtin_htons(TermRef application) {
    return binding_call<AsInt32>(std::move(application), [](int32_t value) {
        // The cast drops the upper bits before the swap: 65537 is cut to 1, which a little-endian
        // machine turns into 256.
        return int64_t(platform_htons(uint16_t(value)));
    });
}

TermRef builtin_ntohl(TermRef application) {
    return binding_call<AsInt32>(std::move(application), [](int32_t value) {
        // The unsigned 64-bit type selects binding_uint64_result, where htonl's signed one selects
        // binding_int64_result.
        return uint64_t(platform_ntohl(uint32_t(value)));
    });
}

TermRef builtin_ntohs(TermRef application) {
    return binding_call<AsInt32>(std::move(application), [](int32_t value) {
        return uint64_t(platform_ntohs(uint16_t(value)));
    });
}

namespace {

// clang-format off
const BuiltinRow kNetdbRows[] = {
    {"freeaddrinfo", 1, builtin_freeaddrinfo},
    {"gai_strerror", 1, builtin_gai_strerror},
    {"getaddrinfo", 4, builtin_getaddrinfo},
    {"gethostname", 2, builtin_gethostname},
    {"getnameinfo", 7, builtin_getnameinfo},
    {"htonl", 1, builtin_htonl},
    {"htons", 1, builtin_htons},
    {"inet_ntop", 4, builtin_inet_ntop},
    {"inet_pton", 3, builtin_inet_pton},
    {"ntohl", 1, builtin_ntohl},
    {"ntohs", 1, builtin_ntohs},
};
// clang-format on

}  // namespace

BuiltinRows netdb_rows() {
    return kNetdbRows;
}

// libcrypto (OpenSSL) on demand: passwords are hashed and checked with it,
// never to show the first window (platform/runtime/OnDemandLibrary.h).
// Without the library no password is hashed or checked: no random bytes, no
// digest, no derived key; a comparison of bytes is still made, in time that
// does not depend on where they differ.
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstddef>

#include "platform/runtime/OnDemandLibrary.h"

namespace {

void* LibCrypto() {
    static void* const library = fluvanta::ondemand::Load({"libcrypto.so.3"});
    return library;
}

}  // namespace

extern "C" {

int RAND_bytes(unsigned char* buf, int num) { FLUVANTA_ON_DEMAND(LibCrypto, RAND_bytes, 0, buf, num); }
const EVP_MD* EVP_sha256(void) { FLUVANTA_ON_DEMAND(LibCrypto, EVP_sha256, nullptr, ); }
int PKCS5_PBKDF2_HMAC(const char* pass, int passlen, const unsigned char* salt, int saltlen, int iter,
                      const EVP_MD* digest, int keylen, unsigned char* out) {
    FLUVANTA_ON_DEMAND(LibCrypto, PKCS5_PBKDF2_HMAC, 0, pass, passlen, salt, saltlen, iter, digest, keylen, out);
}
int CRYPTO_memcmp(const void* in_a, const void* in_b, size_t len) {
    if (const auto f = fluvanta::ondemand::Function<&CRYPTO_memcmp>(LibCrypto, "CRYPTO_memcmp"))
        return f(in_a, in_b, len);
    const volatile unsigned char* a = static_cast<const volatile unsigned char*>(in_a);
    const volatile unsigned char* b = static_cast<const volatile unsigned char*>(in_b);
    unsigned char differ = 0;
    for (std::size_t i = 0; i < len; ++i) differ = static_cast<unsigned char>(differ | (a[i] ^ b[i]));
    return differ;
}

}  // extern "C"

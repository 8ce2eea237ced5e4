// libzip on demand: workbooks (.xlsx) are read with it, never to show the
// first window (platform/runtime/OnDemandLibrary.h). Without the library a
// workbook cannot be opened: zip_open fails with "can't open file", and each
// error text says that the library is missing.
#include <zip.h>

#include <cstring>

#include "platform/runtime/OnDemandLibrary.h"

namespace {

void* LibZip() {
    static void* const library = fluvanta::ondemand::Load({"libzip.so.4", "libzip.so"});
    return library;
}

constexpr const char* kMissing = "the zip library (libzip) cannot be loaded";

}  // namespace

extern "C" {

zip_t* zip_open(const char* path, int flags, int* errorp) {
    if (const auto f = fluvanta::ondemand::Function<&zip_open>(LibZip, "zip_open")) return f(path, flags, errorp);
    if (errorp) *errorp = ZIP_ER_OPEN;
    return nullptr;
}
void zip_discard(zip_t* archive) { FLUVANTA_ON_DEMAND_VOID(LibZip, zip_discard, archive); }
zip_int64_t zip_get_num_entries(zip_t* archive, zip_flags_t flags) {
    FLUVANTA_ON_DEMAND(LibZip, zip_get_num_entries, -1, archive, flags);
}
const char* zip_get_name(zip_t* archive, zip_uint64_t index, zip_flags_t flags) {
    FLUVANTA_ON_DEMAND(LibZip, zip_get_name, nullptr, archive, index, flags);
}
zip_int64_t zip_name_locate(zip_t* archive, const char* name, zip_flags_t flags) {
    FLUVANTA_ON_DEMAND(LibZip, zip_name_locate, -1, archive, name, flags);
}
void zip_stat_init(zip_stat_t* st) {
    if (const auto f = fluvanta::ondemand::Function<&zip_stat_init>(LibZip, "zip_stat_init")) return f(st);
    std::memset(st, 0, sizeof *st);
}
int zip_stat(zip_t* archive, const char* name, zip_flags_t flags, zip_stat_t* st) {
    FLUVANTA_ON_DEMAND(LibZip, zip_stat, -1, archive, name, flags, st);
}
zip_file_t* zip_fopen(zip_t* archive, const char* name, zip_flags_t flags) {
    FLUVANTA_ON_DEMAND(LibZip, zip_fopen, nullptr, archive, name, flags);
}
zip_file_t* zip_fopen_index(zip_t* archive, zip_uint64_t index, zip_flags_t flags) {
    FLUVANTA_ON_DEMAND(LibZip, zip_fopen_index, nullptr, archive, index, flags);
}
zip_int64_t zip_fread(zip_file_t* file, void* buffer, zip_uint64_t length) {
    FLUVANTA_ON_DEMAND(LibZip, zip_fread, -1, file, buffer, length);
}
int zip_fclose(zip_file_t* file) { FLUVANTA_ON_DEMAND(LibZip, zip_fclose, ZIP_ER_INTERNAL, file); }
const char* zip_strerror(zip_t* archive) { FLUVANTA_ON_DEMAND(LibZip, zip_strerror, kMissing, archive); }
const char* zip_file_strerror(zip_file_t* file) { FLUVANTA_ON_DEMAND(LibZip, zip_file_strerror, kMissing, file); }
void zip_error_init_with_code(zip_error_t* error, int code) {
    if (const auto f = fluvanta::ondemand::Function<&zip_error_init_with_code>(LibZip, "zip_error_init_with_code"))
        return f(error, code);
    error->zip_err = code;
    error->sys_err = 0;
    error->str = nullptr;
}
const char* zip_error_strerror(zip_error_t* error) { FLUVANTA_ON_DEMAND(LibZip, zip_error_strerror, kMissing, error); }
void zip_error_fini(zip_error_t* error) { FLUVANTA_ON_DEMAND_VOID(LibZip, zip_error_fini, error); }

}  // extern "C"

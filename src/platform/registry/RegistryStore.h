#pragma once
// The registry store: what the program keeps "in the registry" on Windows,
// kept in two text files instead (format in RegistryFile.h).
//
//   HKEY_CURRENT_USER   the user's file, read and written:
//                       $FLUVANTA_USER_REGISTRY, else
//                       $XDG_CONFIG_HOME/fluvanta/user-registry.txt, else
//                       ~/.config/fluvanta/user-registry.txt
//   HKEY_CLASSES_ROOT   the same user file, under SOFTWARE\Classes (as a
//                       user's writes to HKEY_CLASSES_ROOT land on Windows)
//   HKEY_LOCAL_MACHINE  the machine file, read only (writes answer
//                       ERROR_ACCESS_DENIED): $FLUVANTA_MACHINE_REGISTRY, else
//                       machine-registry.txt beside the program, else
//                       /etc/fluvanta/machine-registry.txt
//   any other root      ERROR_INVALID_HANDLE
//
// Key paths and value names match without regard to case and keep the case
// they were created with. Paths are "\"-separated; empty names are ignored,
// so "" names the root key itself.
//
// Every operation returns a Windows status code (ERROR_SUCCESS, ...). Nothing
// is cached across programs: before each operation the file is looked at
// and read again when another program has replaced it. Each change rewrites
// the file at once, atomically (a temporary file beside it, then a rename),
// under a lock file so two programs do not lose each other's changes.
//
// A file that cannot be understood is never overwritten silently: the user is
// told (one box through the user-interface service, naming the file, the line
// and the fault), a copy is kept beside it as <file>.bak (or .bak.1, .bak.2 ...,
// an identical copy is reused) and the store goes on empty. When the copy
// cannot be made, every change is refused with ERROR_REGISTRY_CORRUPT. A
// corrupt machine file is reported and ignored.
//
// Deleting a key follows the Windows rule of RegDeleteKey: a key that still
// has sub-keys is not deleted (ERROR_ACCESS_DENIED); deleteTree removes a key
// with everything below it. The root key itself cannot be deleted.
//
// Single-threaded: the user-interface thread only.
#include "platform/registry/RegistryTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fluvanta {

class RegistryStore {
public:
    struct Paths {
        std::string userFile;
        std::string machineFile;
    };
    // The files named above, from the environment.
    static Paths defaultPaths();

    explicit RegistryStore(Paths paths);
    ~RegistryStore();
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    const Paths& paths() const { return paths_; }

    // ERROR_SUCCESS when the key exists (RegOpenKeyEx), else ERROR_FILE_NOT_FOUND.
    int openKey(RegRoot root, std::string_view path);
    // Creates the key and its missing parents; success when it exists already.
    // A key more than 512 names deep (prefix of HKEY_CLASSES_ROOT included)
    // is refused with ERROR_INVALID_PARAMETER, as the file could not hold it.
    int createKey(RegRoot root, std::string_view path);
    // Deletes a key with its values; fails on a key with sub-keys.
    int deleteKey(RegRoot root, std::string_view path);
    // Deletes a key with all its sub-keys and values.
    int deleteTree(RegRoot root, std::string_view path);

    // The value `name` ("" = the key's default value) of an existing key.
    int queryValue(RegRoot root, std::string_view path, std::string_view name, RegValue& out);
    // RegQueryValueEx: *type gets the kind; with data null, *size gets the size
    // and the answer is ERROR_SUCCESS; with a buffer smaller than the data,
    // *size gets the size needed and the answer is ERROR_MORE_DATA. Any of the
    // three pointers may be null (size must be given when data is).
    int queryValueEx(RegRoot root, std::string_view path, std::string_view name,
                     std::uint32_t* type, void* data, std::uint32_t* size);
    // Writes the value into an existing key (create it first).
    int setValue(RegRoot root, std::string_view path, std::string_view name, const RegValue& value);
    int deleteValue(RegRoot root, std::string_view path, std::string_view name);

    // Enumeration by index from 0; ERROR_NO_MORE_ITEMS past the last one.
    int enumValue(RegRoot root, std::string_view path, std::uint32_t index, std::string& name,
                  RegValue* value = nullptr);
    int enumKey(RegRoot root, std::string_view path, std::uint32_t index, std::string& name);
    int queryInfoKey(RegRoot root, std::string_view path, RegKeyInfo& info);
    // All names at once (values in writing order, sub-keys alphabetical).
    int valueNames(RegRoot root, std::string_view path, std::vector<std::string>& names);
    int subKeyNames(RegRoot root, std::string_view path, std::vector<std::string>& names);

    // The fault found in a root's file when it was last read, "" when none.
    std::string fileProblem(RegRoot root);

private:
    struct Hive;
    Hive* hiveFor(RegRoot root, std::string& prefix);
    int prepareRead(RegRoot root, std::string_view path, void** key);
    template <class F>
    int change(RegRoot root, F&& edit);

    Paths paths_;
    std::unique_ptr<Hive> user_;
    std::unique_ptr<Hive> machine_;
};

// The process-wide store: the one set with setRegistry, else one over
// defaultPaths() made on first use.
RegistryStore& registry();
// Installs a store (not owned; null returns to the default) and returns the
// one installed before. Tests install their own over a temporary folder.
RegistryStore* setRegistry(RegistryStore* store);
// Drops the default store so the next use reads the environment again.
void resetRegistry();

// Installs a store for the life of the guard.
class RegistryOverride {
public:
    explicit RegistryOverride(RegistryStore& store) : previous_(setRegistry(&store)) {}
    ~RegistryOverride() { setRegistry(previous_); }
    RegistryOverride(const RegistryOverride&) = delete;
    RegistryOverride& operator=(const RegistryOverride&) = delete;

private:
    RegistryStore* previous_;
};

}  // namespace fluvanta

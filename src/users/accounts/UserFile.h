#pragma once
// The suite's users and the operator's module rights.
//
// The user file is "binaries.ini" in the program's own settings folder
// (ProgramSettingsFolder(), never the folder a command line names), one
// section "do not touch". Nothing in it names a user in plain text; each user
// takes three entries:
//   name entry      key: the user name scrambled;  value: filler A + filler B
//                   (two random texts, each as long as the name)
//   password entry  key: filler A scrambled;       value: the password check
//   rights entry    key: filler B scrambled;       value: per slot, a random
//                   character and the slot's rights character (34 characters
//                   for the 17 slots)
// The list of user names the login offers lives in kyr.ini [registered users].
//
// Passwords. A password is stored as a salted, slow hash:
//   "$pbkdf2-sha256$<iterations>$<salt, 32 hex digits>$<hash, 64 hex digits>"
// (PBKDF2-HMAC-SHA-256 from OpenSSL; a fresh random salt per record, so two
// users with one password store different texts) and compared exactly, in
// constant time. A work factor above kMostPasswordHashIterations is refused
// unread. Older files hold the password scrambled (an OR of neighbouring
// characters, compared without regard to case, which many passwords match);
// such an entry is accepted only in a record that was never hashed, and only
// once: the first successful check rewrites the record in the hashed form,
// and a hashed record's name entry carries kHashedRecordMark after its two
// fillers, so that a scrambled entry put in place of its hash matches
// nothing. Writing a record removes the entries of the record it replaces.
// No password is ever logged or shown.
//
// Trust. The file's permissions are its protection: rights are taken only
// from a user file that belongs to root or to the account the program runs
// as, that no one but its owner may write, and whose folders, up to the
// root, belong to root or that account and may be written by their owners
// alone (or are sticky, as /tmp is, where no one may replace the entries of
// others) - UserFileProblem. The file is written back with its owner and
// group, readable and writable by its owner, readable by its group where
// the set-up lets that group read it, and by no one else: a shared
// installation gives the file to root and to a group of the program's users
// (chown root:GROUP binaries.ini; chmod 0640 binaries.ini). Rights are
// loaded only by a password check; the start-up gives none by itself.
//
// Rights. gModuleRights holds the operator's 17 levels (slots 0..16): 0 demo,
// 3 read-only, 6 add new data, 9 change existing data, 12 supervisor. A
// level 12 in any slot makes a supervisor: every slot becomes 12. A rights
// character is the character of code kRightsBaseCode + slot + level. Slot 5
// is this program's: 9 or more lets a report grid overwrite a workbook.
// Slot 0 at 12, loaded by a password check: the operator may create users.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/files/PathHelpers.h"
#include "common/ModuleRights.h"

namespace fluvanta {

inline constexpr const char* kUserFileName = "binaries.ini";
inline constexpr const char* kUserSection = "do not touch";
// The scrambling constants of the suite's user file.
inline constexpr int kRightsBaseCode = 65;
inline constexpr char kScrambleEqualsSubstitute = '~';
inline constexpr std::string_view kFillerAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";
// The mark of a hashed password entry.
inline constexpr std::string_view kPasswordHashMark = "$pbkdf2-sha256$";
// Work factor of new password hashes; verifying uses the count stored with
// each hash. Tests lower it to keep quick.
inline std::uint32_t gPasswordHashIterations = 600000;
// The most a stored hash may ask for: one check then takes about a third of a
// second. A stored count above it is refused without being worked through.
inline constexpr std::uint32_t kMostPasswordHashIterations = 1000000;
// Ends the name entry of a record whose password was stored hashed.
inline constexpr std::string_view kHashedRecordMark = "$h";

// Whether gModuleRights came from a password check (CheckUserPassword with
// `load`), as opposed to being reset or read without a password.
inline bool gRightsFromPassword = false;

// The answer of the readers below when the user file may be written by users
// other than its owner: nothing is read from it.
inline constexpr int kUserFileUntrusted = 3;

// ProgramSettingsFolder() + "binaries.ini".
std::string UserFilePath();

// "" when the user file is missing, or may be trusted and read (see Trust
// above); otherwise the message that says why no rights are taken from it.
std::string UserFileProblem();

// Whether the user file holds at least one user (a name entry); false for a
// missing file.
bool UserFileHoldsUsers();

// Whether the program, after its start-up sequence, opens at the login
// dialog: when the user file holds users. Otherwise it opens at the main
// window with no rights - level 0 in every slot, as a one-person machine or
// the sample always ran - and a user file that users other than its owner
// may write is not used: the user is told why first.
bool StartsAtLogin();

// Reads a user's rights without a password: 0 when the user has a record, 2
// when the name is empty or has none, kUserFileUntrusted when the file may
// be written by others. With `load`, gModuleRights gets the levels (all 0 on
// 2 and 3). Never writes the file.
int LoadUserRights(const std::string& name, bool load);

// 0 when the password is the user's, 1 when the user exists and it is not, 2
// when the name or password is empty or the user has no record,
// kUserFileUntrusted when the file may be written by others. With `load`: on
// 0 gModuleRights gets the user's levels, on 2 and 3 every level becomes 0,
// on 1 they are left as they were. A successful check rewrites the record
// when its password was still scrambled or (with `load`) its rights needed
// repair; where the file may not be written the record stays as it is until
// a later check by someone who may write it, and the answer is the same.
int CheckUserPassword(const std::string& name, const std::string& password, bool load);

// Writes a user's three entries with fresh fillers and a fresh password hash,
// removing the entries of the user's earlier record; the file keeps its
// owner and group and is left readable by them alone and writable by its
// owner alone (at most mode 0640). `rights` holds one rights character per slot
// from slot 0 and may be shorter than 17. Raises error 5 for an empty name
// and for one whose keys the file cannot take (no free filler is left for
// it, as happens to one-letter names once the letters are taken), 53 when the user file does not exist (it is never created here), 70 with
// UserFileProblem's message when others may write it, and the writing error
// when the file cannot be written; nothing is changed then.
void WriteUserRecord(const std::string& name, const std::string& password, const std::string& rights);

// The 17 rights characters of gModuleRights.
std::string RightsToText();
// The rights character of a level in a slot, and the level of a character.
char RightsCharacter(int slot, int level);
int RightsLevel(int slot, char character);

// The scrambled form: character i is the OR of characters i and i + 1 (the
// last paired with the first); "=" becomes kScrambleEqualsSubstitute. ""
// raises error 5.
std::string ScrambleUserText(std::string_view text);
// `count` characters drawn from kFillerAlphabet, never the name of a key
// already in the user file's section.
std::string NewFillerText(int count);

// The stored form of a password, and whether a stored form matches one.
std::string HashPassword(const std::string& password);
bool PasswordMatches(const std::string& stored, const std::string& password);

// Every level back to 0; the rights no longer come from a password.
void ResetModuleRights();

}  // namespace fluvanta

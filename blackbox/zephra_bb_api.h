/* The C interface of the selection library (libZephra10BB.so, 64-bit, and
 * libZephraBB.so, 32-bit). A calling program loads the library, calls InitBB once,
 * may set the language and the request/response file names, then calls one command
 * per request: each command reads the request file the caller wrote and writes
 * exactly one response file. CloseBB frees the library's engine.
 *
 * Text arguments are zero-terminated byte strings (file names are used as the bytes
 * of the name). No function throws, aborts or exits; failures are response files. */
#ifndef ZEPHRA_BB_API_H
#define ZEPHRA_BB_API_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* 1 when the library is ready, 0 when it failed (see the response file). */
uint8_t InitBB(void);
void CloseBB(void);
/* Language of translated texts in the responses (a Windows language id). */
void SetLanguage(int32_t langID);
/* Request and response names from ZephraBB.cfg or the defaults In.txt/out.txt. */
void SetInOutFiles(void);
/* Request "IN_" + name and response "OUT_" + name in the library's folder. */
void SetFilenames(const char* name);
void SetInFile(const char* path);
void SetOutFile(const char* path);

void GetMotors(void);
void GetCatalog(void);
void GetERP_States(void);
void SearchFans(void);
void GetFanData(void);
void GetBeltDrive(void);
void LoadAccessories(void);
void GetDLLVersion(void);

#ifdef __cplusplus
}
#endif

#endif

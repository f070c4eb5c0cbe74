/* DOSRUN's SHARE model (share.c), for the program it runs: INT 21h
   hooked by int21_model (bcc/exec.s), which hands the
   calls the model answers to share_call in C, on a stack of its own. */
#ifndef SHARE_H
#define SHARE_H

/* The caller's registers: int21_model fills them, share_call reads and
   changes them, and int21_model gives them back, with the carry flag
   from carry. */
struct share_regs {
	unsigned short ax, bx, cx, dx, si, di, bp, ds, es;
};

extern struct share_regs share_regs;
extern unsigned char share_carry;
/* Set while share_call runs: int21_model then passes every call on to
   DOS, share_call's own among them. */
extern unsigned char share_busy;
/* Set while the program's INT 24h handler runs: any INT 21h then ends
   the run (share_call_in_handler). */
extern unsigned char share_in_int24;
/* The extended error of the model's last failure, or 0 where DOS's own
   applies: int21_model sets it to 0 for every call it passes on. */
extern unsigned short share_error;
/* INT 21h as it was, offset then segment, where int21_model passes
   calls on. */
extern unsigned short share_old_int21[2];

/* int21_model in place of INT 21h, keeping the vector as it was in
   share_old_int21; and the vector put back. */
void int21_install(void);
void int21_restore(void);

/* The calls int21_model hands over: 3Dh, 59h and 5D06h.  Returns 0
   when it answered the call in share_regs, 1 when DOS is to take it
   as it came. */
int share_call(void);
/* A call of INT 21h from inside the handler: ends the run. */
void share_call_in_handler(void);

/* From DOSRUN's option /Hkmm=PATH: "kmm=PATH", k F for FreeDOS or M
   for MS-DOS 4.00, mm the holder's open mode in hex; 0 when it is
   well formed. */
int share_hold(const char *option);
/* INT 21h hooked and put back, around the run of the program. */
void share_start(void);
void share_stop(void);
/* The held file's opens, "3D40h 3D00h", "" for none. */
const char *share_opens(void);

#endif

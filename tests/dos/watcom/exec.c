/* DOSRUN's machine-level pieces for Open Watcom, 8086 code. */

int dos_exec(const char *path, void *block);
void clear_screen(void);

/* DOS before 3.0 kept no register across EXEC, not even SS:SP, so the
   stack is found again through CS, the one segment register DOS gives
   back: SS and SP are kept in the code segment. */
static unsigned short __based(__segname("_CODE")) saved_ss;
static unsigned short __based(__segname("_CODE")) saved_sp;

/* Runs a program through INT 21h 4B00h and returns 0, or the DOS error
   code.  The compiler's own convention brings the path in AX and the
   parameter block in DX, and wants every register but AX kept. */
int __declspec(naked)
dos_exec(const char *path, void *block)
{
	(void)path;
	(void)block;
	_asm {
		push	bx
		push	cx
		push	dx
		push	si
		push	di
		push	bp
		push	ds
		push	es
		mov	bx, dx
		mov	dx, ax
		push	ds
		pop	es
		mov	cs:saved_ss, ss
		mov	cs:saved_sp, sp
		mov	ax, 4b00h
		int	21h
		mov	ss, cs:saved_ss
		mov	sp, cs:saved_sp
		pop	es
		pop	ds
		pop	bp
		pop	di
		pop	si
		pop	dx
		pop	cx
		pop	bx
		jc	failed
		xor	ax, ax
	failed:
		ret
	}
}

/* Setting the colour text mode again clears the screen; the BIOS may
   take any register but the segments. */
void bios_set_text_mode(void);
#pragma aux bios_set_text_mode = \
	"push bp" \
	"mov ax, 0003h" \
	"int 10h" \
	"pop bp" \
	__modify [__ax __bx __cx __dx __si __di];

void
clear_screen(void)
{
	bios_set_text_mode();
}

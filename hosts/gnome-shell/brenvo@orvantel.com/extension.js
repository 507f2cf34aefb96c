'use strict';

// A top-bar button with Brenvo's status line and a menu holding the review garden, both from
// brenvo-widgets: `status --watch` prints a line whenever what the widgets show changes, and each
// line has the garden drawn again with `render`.

const {Clutter, Cogl, GdkPixbuf, Gio, GLib, GObject, St} = imports.gi;
const Main = imports.ui.main;
const PanelMenu = imports.ui.panelMenu;
const PopupMenu = imports.ui.popupMenu;

const PROGRAM = 'brenvo-widgets';
const TODAY_LINK = 'orvantelapp://today';
const GARDEN_POINTS = [364, 170];
// After the watching program ends unexpectedly, start it again after this many seconds.
const RESTART_SECONDS = 10;

function openToday() {
    try {
        Gio.AppInfo.launch_default_for_uri(TODAY_LINK, global.create_app_launch_context(0, -1));
    } catch (error) {
        Main.notifyError('Brenvo could not be opened', error.message);
    }
}

// A status line as brenvo-widgets prints it for Waybar: text and tooltip in Pango markup, and the
// freshness state as class. Null for a line that is not one.
function parseStatusLine(line) {
    try {
        const status = JSON.parse(line);
        return typeof status.text === 'string' ? status : null;
    } catch (error) {
        return null;
    }
}

function isDarkDesktop(settings) {
    return settings.get_string('color-scheme') === 'prefer-dark';
}

const BrenvoIndicator = GObject.registerClass(
class BrenvoIndicator extends PanelMenu.Button {
    _init() {
        super._init(0.5, 'Brenvo');
        this._label = new St.Label({text: 'Brenvo', y_align: Clutter.ActorAlign.CENTER});
        this.add_child(this._label);

        this._summary = new PopupMenu.PopupMenuItem('', {reactive: false});
        this.menu.addMenuItem(this._summary);
        this._gardenItem = new PopupMenu.PopupBaseMenuItem();
        this._garden = new St.Widget();
        this._gardenItem.add_child(this._garden);
        this._gardenItem.connect('activate', openToday);
        this.menu.addMenuItem(this._gardenItem);

        this._cancellable = new Gio.Cancellable();
        this._interface = new Gio.Settings({schema_id: 'org.gnome.desktop.interface'});
        this._interface.connectObject('changed::color-scheme', () => this._drawGarden(), this);
        this._restartSource = 0;
        this._watch();
    }

    // Runs `status --watch` and reads its lines as they come.
    _watch() {
        try {
            this._process = Gio.Subprocess.new(
                [PROGRAM, 'status', '--kind', 'BrenvoGarden', '--format', 'waybar', '--watch'],
                Gio.SubprocessFlags.STDOUT_PIPE);
        } catch (error) {
            this._showFailure(error.message);
            return;
        }
        this._lines = new Gio.DataInputStream({base_stream: this._process.get_stdout_pipe()});
        this._readLine();
    }

    _readLine() {
        this._lines.read_line_async(GLib.PRIORITY_DEFAULT, this._cancellable, (stream, result) => {
            let line;
            try {
                [line] = stream.read_line_finish_utf8(result);
            } catch (error) {
                if (!error.matches(Gio.IOErrorEnum, Gio.IOErrorEnum.CANCELLED))
                    this._restartLater(error.message);
                return;
            }
            if (line === null) {
                this._restartLater(`${PROGRAM} status ended.`);
                return;
            }
            const status = parseStatusLine(line);
            if (status)
                this._showStatus(status);
            this._readLine();
        });
    }

    _showStatus(status) {
        this._label.clutter_text.set_markup(status.text);
        this._summary.label.clutter_text.set_markup(status.tooltip);
        this._drawGarden();
    }

    _showFailure(message) {
        this._label.text = 'Brenvo';
        this._summary.label.text = message;
    }

    _restartLater(message) {
        this._showFailure(message);
        this._restartSource = GLib.timeout_add_seconds(GLib.PRIORITY_DEFAULT, RESTART_SECONDS, () => {
            this._restartSource = 0;
            this._watch();
            return GLib.SOURCE_REMOVE;
        });
    }

    // Draws the garden at the screen's scale into the user's runtime folder and shows it.
    _drawGarden() {
        const scale = St.ThemeContext.get_for_stage(global.stage).scale_factor;
        const folder = GLib.build_filenamev([GLib.get_user_runtime_dir(), 'brenvo']);
        GLib.mkdir_with_parents(folder, 0o700);
        const file = GLib.build_filenamev([folder, 'gnome-shell-garden.png']);
        let render;
        try {
            render = Gio.Subprocess.new(
                [PROGRAM, 'render', '--kind', 'BrenvoGarden', '--format', 'png',
                    '--scale', String(scale),
                    '--appearance', isDarkDesktop(this._interface) ? 'dark' : 'light', '-o', file],
                Gio.SubprocessFlags.STDOUT_SILENCE | Gio.SubprocessFlags.STDERR_SILENCE);
        } catch (error) {
            this._showFailure(error.message);
            return;
        }
        render.wait_check_async(this._cancellable, (process, result) => {
            try {
                process.wait_check_finish(result);
                this._showGarden(file, scale);
            } catch (error) {
                if (!error.matches(Gio.IOErrorEnum, Gio.IOErrorEnum.CANCELLED))
                    this._summary.label.text = error.message;
            }
        });
    }

    // Loads the picture into an image of its own rather than by file name, which the shell's
    // texture cache would keep showing after the file changed.
    _showGarden(file, scale) {
        const pixbuf = GdkPixbuf.Pixbuf.new_from_file(file);
        const image = new Clutter.Image();
        image.set_data(pixbuf.get_pixels(),
            pixbuf.get_has_alpha() ? Cogl.PixelFormat.RGBA_8888 : Cogl.PixelFormat.RGB_888,
            pixbuf.get_width(), pixbuf.get_height(), pixbuf.get_rowstride());
        this._garden.set_content(image);
        this._garden.set_size(GARDEN_POINTS[0] * scale, GARDEN_POINTS[1] * scale);
    }

    destroy() {
        this._cancellable.cancel();
        if (this._restartSource)
            GLib.source_remove(this._restartSource);
        this._process?.force_exit();
        super.destroy();
    }
});

class Extension {
    enable() {
        this._indicator = new BrenvoIndicator();
        Main.panel.addToStatusArea('brenvo', this._indicator);
    }

    disable() {
        this._indicator.destroy();
        this._indicator = null;
    }
}

function init() {
    return new Extension();
}

function varargout = call_in_folder(folder, fname, varargin)
% CALL_IN_FOLDER  Calls the generated function fname of the folder `folder`
% with the folder as the working folder, which takes precedence over the
% path, and returns its outputs. A handle @(varargin) call_in_folder(folder,
% fname, varargin{:}) reads its file only when it is first called.
back = cd(folder);
restore = onCleanup(@() cd(back));
[varargout{1:nargout}] = feval(fname, varargin{:});
end
